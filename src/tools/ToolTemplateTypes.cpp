/*
 * Binds the names used in object templates to the members of two developer tools, Popup_Cheat and
 * CharToolScript. RegisterToolTemplateTypes makes one chained registration per type in the shared
 * TemplateRegistry: Field pairs a name with a data member, Handler pairs one with a method. The
 * call has to come before a template that names either type is built.
 */
#include "tools/ToolTemplateTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "tools/CharToolScript.h"
#include "tools/Popup_Cheat.h"
#include "ui/UIPopup.h"

void RegisterToolTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  // The strings are what templates refer to, and the compiler checks only the member pointers. A
  // member can be renamed while its string stays; changing a string breaks the templates that use
  // it.
  r.Register<Popup_Cheat, UIPopup>("Popup_Cheat")
      .Field("jumpDistanceInput", &Popup_Cheat::jumpDistanceInput)
      .Field("stageInput", &Popup_Cheat::stageInput)
      .Field("missionInput", &Popup_Cheat::missionInput)
      .Handler("OnJump", &Popup_Cheat::OnJump)
      .Handler("OnObserver", &Popup_Cheat::OnObserver)
      .Handler("OnAddToken", &Popup_Cheat::OnAddToken)
      .Handler("OnClearStage", &Popup_Cheat::OnClearStage)
      .Handler("OnClearMission", &Popup_Cheat::OnClearMission)
      .Handler("OnEditStage", &Popup_Cheat::OnEditStage)
      .Handler("OnEditMission", &Popup_Cheat::OnEditMission)
      .Handler("OnClose", &Popup_Cheat::OnClose);
  // Unlike the popup, this type is registered without a second class.
  r.Register<CharToolScript>("CharToolScript")
      .Field("layerText", &CharToolScript::layerText)
      .Field("layerDropdown", &CharToolScript::layerDropdown)
      .Field("layerChoiceText", &CharToolScript::layerChoiceText)
      .Field("costumeText", &CharToolScript::costumeText)
      .Field("animationText", &CharToolScript::animationText)
      .Field("playTimeText", &CharToolScript::playTimeText)
      .Field("helpText", &CharToolScript::helpText)
      .Handler("OnSkinAdd", &CharToolScript::OnSkinAdd)
      .Handler("OnPlayAnimation", &CharToolScript::OnPlayAnimation)
      .Handler("OnNextCostume", &CharToolScript::OnNextCostume)
      .Handler("OnPrevCostume", &CharToolScript::OnPrevCostume)
      .Handler("OnNextAnimation", &CharToolScript::OnNextAnimation)
      .Handler("OnPrevAnimation", &CharToolScript::OnPrevAnimation)
      .Handler("OnNextSkin", &CharToolScript::OnNextSkin)
      .Handler("OnPrevSkin", &CharToolScript::OnPrevSkin)
      .Handler("OnZoomIn", &CharToolScript::OnZoomIn)
      .Handler("OnZoomOut", &CharToolScript::OnZoomOut)
      .Handler("OnTimeScale", &CharToolScript::OnTimeScale);
}
