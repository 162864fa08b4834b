/*
 * Tells the template registry which UI component types exist, and under which names their fields
 * and handlers can be reached. Each statement registers one type and chains its members onto the
 * result: Field binds a data member, Handler a member function. A type derived from another
 * registered one names that base as second template argument and lists just its own members. The
 * call creates no component; it only fills the one registry that TemplateRegistry::Get returns.
 */
#include "ui/UiTemplateTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManagerManaged.h"
#include "ui/AutoActivateObject.h"
#include "ui/AutoDestroyObject.h"
#include "ui/CanvasResizer.h"
#include "ui/ChildConverter.h"
#include "ui/Counter.h"
#include "ui/FadeLoading.h"
#include "ui/FixedCameraSize.h"
#include "ui/ImageResizer.h"
#include "ui/ImmediatelyLoading.h"
#include "ui/ParticleScaler.h"
#include "ui/ReactiveSkeletalAnimation.h"
#include "ui/ReactiveTweener.h"
#include "ui/Rotate.h"
#include "ui/Rotation2D.h"
#include "ui/ScreenBase.h"
#include "ui/SpriteResizer.h"
#include "ui/StateToggle.h"
#include "ui/TextEffect.h"
#include "ui/TransparentLoading.h"
#include "ui/UILocalizeText.h"
#include "ui/UIMainRoot.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPool.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupScale.h"
#include "ui/UIToggleExtension.h"
#include "ui/UITogglePressed.h"
#include "ui/UnscaledParticleAnimator.h"

// The quoted names are plain strings, apart from the C++ identifiers. Renaming a member in code
// leaves its registered name as it was, so templates that use that name keep matching only while
// the string stays.
void RegisterUiTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<InstanceManagerManaged>("InstanceManagerManaged");
  r.Register<EffectManagerManaged>("EffectManagerManaged")
      .Field("ForcedLength", &EffectManagerManaged::ForcedLength)
      .Field("AutoDestroyTime", &EffectManagerManaged::AutoDestroyTime)
      .Field("IsLoop", &EffectManagerManaged::IsLoop);

  r.Register<UIMainRoot>("UIMainRoot")
      .Field("goUIRoot", &UIMainRoot::goUIRoot)
      .Field("goGameUICamera", &UIMainRoot::goGameUICamera)
      .Field("canvas", &UIMainRoot::canvas);
  r.Register<FadeLoading>("FadeLoading")
      .Field("bgImage", &FadeLoading::bgImage)
      .Field("bgColor", &FadeLoading::bgColor);
  r.Register<TransparentLoading>("TransparentLoading")
      .Field("bgImage", &TransparentLoading::bgImage)
      .Field("progressBar", &TransparentLoading::progressBar)
      .Field("progressFill", &TransparentLoading::progressFill);
  // Registered by name alone: this call binds no field or handler for it, unlike the two loading
  // types above.
  r.Register<ImmediatelyLoading>("ImmediatelyLoading");

  r.Register<ScreenBase>("ScreenBase");
  // The close handler is bound once here, on the base, and the derived popups below do not repeat
  // it.
  r.Register<UIPopup>("UIPopup").Handler("ButtonEvent_Close", &UIPopup::ButtonEvent_Close);
  // UIPopup is named as the base, and only the scale list is added. SetPopupScale runs over that
  // list, so an object missing from it keeps its size during the scale-in.
  r.Register<UIPopupScale, UIPopup>("UIPopupScale").Field("tsmScaleList", &UIPopupScale::tsmScaleList);
  // Third step of the chain UIPopup, UIPopupScale, UIMsgBox. The scale list and the close handler
  // are listed on the bases, so just the box's own parts and its three answer events appear here.
  r.Register<UIMsgBox, UIPopupScale>("UIMsgBox")
      .Field("goTitle", &UIMsgBox::goTitle)
      .Field("goBtnOK", &UIMsgBox::goBtnOK)
      .Field("goBtnYesno", &UIMsgBox::goBtnYesno)
      .Field("goBtnApply", &UIMsgBox::goBtnApply)
      .Field("goBtnClose", &UIMsgBox::goBtnClose)
      .Field("panelImage", &UIMsgBox::panelImage)
      .Field("panelNoTitleSprite", &UIMsgBox::panelNoTitleSprite)
      .Field("labelTitle", &UIMsgBox::labelTitle)
      .Field("labelOK", &UIMsgBox::labelOK)
      .Field("labelYes", &UIMsgBox::labelYes)
      .Field("labelNo", &UIMsgBox::labelNo)
      .Field("labelApply", &UIMsgBox::labelApply)
      .Field("labelContents", &UIMsgBox::labelContents)
      .Field("buttonYes", &UIMsgBox::buttonYes)
      .Field("buttonNo", &UIMsgBox::buttonNo)
      .Handler("EventYes", &UIMsgBox::EventYes)
      .Handler("EventNo", &UIMsgBox::EventNo)
      .Handler("EventClose", &UIMsgBox::EventClose);

  r.Register<UIPool>("UIPool");
  r.Register<StateToggle>("StateToggle")
      .Field("entity", &StateToggle::entity)
      .Field("selected", &StateToggle::selected);
  r.Register<Rotation2D>("Rotation2D");
  r.Register<CanvasResizer>("CanvasResizer");
  r.Register<ImageResizer>("ImageResizer");
  r.Register<SpriteResizer>("SpriteResizer");
  r.Register<FixedCameraSize>("FixedCameraSize");
  r.Register<TextEffect>("TextEffect")
      .Field("originColor", &TextEffect::originColor)
      .Field("effectColor", &TextEffect::effectColor);
  // Replay is bound as a field, so it is a data member here and not something a template can call
  // as a handler.
  r.Register<ReactiveTweener>("ReactiveTweener").Field("Replay", &ReactiveTweener::Replay);
  r.Register<ReactiveSkeletalAnimation>("ReactiveSkeletalAnimation")
      .Field("aniName", &ReactiveSkeletalAnimation::aniName);
  r.Register<Counter>("Counter")
      .Field("reactiveTweener", &Counter::reactiveTweener)
      .Field("labelText", &Counter::labelText)
      .Handler("Off", &Counter::Off);
  r.Register<AutoActivateObject>("AutoActivateObject")
      .Field("startTime", &AutoActivateObject::startTime)
      .Field("length", &AutoActivateObject::length);
  // Has a handler but no field: a template can name DestroyObject as an event target, while no
  // value is bound for it here.
  r.Register<AutoDestroyObject>("AutoDestroyObject").Handler("DestroyObject", &AutoDestroyObject::DestroyObject);
  r.Register<ChildConverter>("ChildConverter")
      .Field("parent", &ChildConverter::parent)
      .Field("ratio", &ChildConverter::ratio);
  r.Register<Rotate>("Rotate").Field("angle", &Rotate::angle);
  // Needs no bound field, because Awake collects the particle systems from its children and Start
  // sets the clock.
  r.Register<UnscaledParticleAnimator>("UnscaledParticleAnimator");
  r.Register<ParticleScaler>("ParticleScaler")
      .Field("scaleFactor", &ParticleScaler::scaleFactor)
      .Handler("ParticleScalingModeChange", &ParticleScaler::ParticleScalingModeChange)
      .Handler("ParticleScaleChange", &ParticleScaler::ParticleScaleChange);
  // The toggle pointer is left out, since Start looks it up on the same object. Refresh is a
  // handler, so an event can reapply the tint without a state change.
  r.Register<UIToggleExtension>("UIToggleExtension")
      .Field("selectedColor", &UIToggleExtension::selectedColor)
      .Field("normalColor", &UIToggleExtension::normalColor)
      .Handler("Refresh", &UIToggleExtension::Refresh);
  // Both of its pointers are looked up in Start, which leaves nothing to bind.
  r.Register<UITogglePressed>("UITogglePressed");
  r.Register<UILocalizeText>("UILocalizeText").Field("key", &UILocalizeText::key);
}
