#include "platform/TemplateEngineTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/anim/TweenAlpha.h"
#include "platform/anim/TweenPosition.h"
#include "platform/anim/TweenScale.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Toggle.h"

template <>
struct EnumInfo<Image::Type> {
  static constexpr EnumEntry<Image::Type> entries[] = {
      {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}, {Image::Type::Filled, "Filled"}};
};
template <>
struct EnumInfo<Image::FillMethod> {
  static constexpr EnumEntry<Image::FillMethod> entries[] = {{Image::FillMethod::Horizontal, "Horizontal"},
                                                             {Image::FillMethod::Vertical, "Vertical"},
                                                             {Image::FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumInfo<Image::FillOrigin> {
  static constexpr EnumEntry<Image::FillOrigin> entries[] = {{Image::FillOrigin::Start, "Start"},
                                                             {Image::FillOrigin::End, "End"}};
};
template <>
struct EnumInfo<Label::Alignment> {
  using A = Label::Alignment;
  static constexpr EnumEntry<A> entries[] = {
      {A::UpperLeft, "UpperLeft"},   {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
      {A::MiddleLeft, "MiddleLeft"}, {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
      {A::LowerLeft, "LowerLeft"},   {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
};
template <>
struct EnumInfo<TextAlign> {
  static constexpr EnumEntry<TextAlign> entries[] = {
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
};
template <>
struct EnumInfo<Selectable::Transition> {
  using T = Selectable::Transition;
  static constexpr EnumEntry<T> entries[] = {
      {T::None, "None"}, {T::ColorTint, "ColorTint"}, {T::SpriteSwap, "SpriteSwap"}};
};
template <>
struct EnumInfo<SpriteRenderer::DrawMode> {
  using T = SpriteRenderer::DrawMode;
  static constexpr EnumEntry<T> entries[] = {{T::Simple, "Simple"}, {T::Tiled, "Tiled"}};
};
template <>
struct EnumInfo<Tweener::Style> {
  using T = Tweener::Style;
  static constexpr EnumEntry<T> entries[] = {{T::Once, "Once"}, {T::Loop, "Loop"}, {T::PingPong, "PingPong"}};
};
template <>
struct EnumInfo<ParticleSystem::Shape> {
  using T = ParticleSystem::Shape;
  static constexpr EnumEntry<T> entries[] = {{T::Point, "Point"}, {T::Circle, "Circle"}, {T::Box, "Box"}};
};

// "min..max" figures of particles: a number or [min, max].
template <>
struct TemplateCodec<MinMax> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    float f = 0;
    if (v.is_number()) return JsonRead::ToFloat(v, f) || (err = "expected a number within float range", false);
    return CheckFloats(v, 2, 2, err);
  }
  static void Apply(const nlohmann::json& v, MinMax& out, const TemplateApplyContext&) {
    float a = 0, b = 0;
    if (v.is_number() && JsonRead::ToFloat(v, a))
      out = MinMax(a);
    else if (v.is_array() && JsonRead::ToFloat(v[0], a) && JsonRead::ToFloat(v[1], b))
      out = MinMax(a, b);
  }
};

// A burst of particles: [time after the cycle start, count].
template <>
struct TemplateCodec<ParticleSystem::Burst> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number_integer() && v[1].get<int>() >= 0)
      return true;
    err = "expected a burst [time, count] with a count of 0 or more";
    return false;
  }
  static void Apply(const nlohmann::json& v, ParticleSystem::Burst& out, const TemplateApplyContext&) {
    out = {v[0].get<float>(), v[1].get<int>()};
  }
};

namespace {
// Keys over a particle's normalised life: [[t, value], ...] with t in 0..1, rising.
template <class Value>
bool CheckLifetimeKeys(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
  if (!v.is_array()) return err = "expected a list of [time 0..1, value] keys", false;
  float last = -1;
  for (size_t i = 0; i < v.size(); ++i) {
    const auto& k = v[i];
    const std::string at = "[" + std::to_string(i) + "]: ";
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return err = at + "expected [time 0..1, value]", false;
    const float t = k[0].get<float>();
    if (t < 0 || t > 1 || t < last) return err = at + "times run from 0 to 1 and never go back", false;
    last = t;
    if (!TemplateCodec<Value>::Check(k[1], ctx, err)) return err = at + err, false;
  }
  return true;
}
}  // namespace

// A size factor over a particle's life: [[0, 0.5], [0.2, 1], [1, 0]].
template <>
struct TemplateCodec<ParticleCurve> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return CheckLifetimeKeys<float>(v, ctx, err);
  }
  static void Apply(const nlohmann::json& v, ParticleCurve& out, const TemplateApplyContext&) {
    out.keys.clear();
    for (const auto& k : v) out.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
  }
};

// A tint over a particle's life, times the start colour: [[0, "#ffffffff"], [1, "#ffffff00"]].
template <>
struct TemplateCodec<ParticleGradient> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return CheckLifetimeKeys<Color>(v, ctx, err);
  }
  static void Apply(const nlohmann::json& v, ParticleGradient& out, const TemplateApplyContext& ctx) {
    out.keys.clear();
    for (const auto& k : v) {
      Color c;
      TemplateCodec<Color>::Apply(k[1], c, ctx);
      out.keys.emplace_back(k[0].get<float>(), c);
    }
  }
};

bool TemplateCodec<AnimationCurve>::Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
  AnimationCurve probe;
  return AnimationCurve::FromJson(v, probe, err);
}

void TemplateCodec<AnimationCurve>::Apply(const nlohmann::json& v, AnimationCurve& out, const TemplateApplyContext&) {
  std::string err;
  AnimationCurve::FromJson(v, out, err);
}

// A control's tints: { "normalColor": "#ffffff", "pressedColor": ..., "colorMultiplier": 1 }.
template <>
struct TemplateCodec<ColorBlock> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    if (!v.is_object()) {
      err = "expected an object of colours";
      return false;
    }
    for (const auto& [k, c] : v.items()) {
      if (k == "colorMultiplier") {
        float f = 0;
        if (!JsonRead::ToFloat(c, f)) return err = "colorMultiplier: expected a number", false;
      } else if (k == "normalColor" || k == "highlightedColor" || k == "pressedColor" || k == "selectedColor" ||
                 k == "disabledColor") {
        if (!TemplateCodec<Color>::Check(c, ctx, err)) return err = k + ": " + err, false;
      } else {
        return err = k + ": unknown colour state", false;
      }
    }
    return true;
  }
  static void Apply(const nlohmann::json& v, ColorBlock& out, const TemplateApplyContext& ctx) {
    std::pair<const char*, Color*> keys[] = {{"normalColor", &out.normalColor},
                                             {"highlightedColor", &out.highlightedColor},
                                             {"pressedColor", &out.pressedColor},
                                             {"selectedColor", &out.selectedColor},
                                             {"disabledColor", &out.disabledColor}};
    for (auto& [k, c] : keys)
      if (v.contains(k)) TemplateCodec<Color>::Apply(v[k], *c, ctx);
    if (v.contains("colorMultiplier")) JsonRead::ToFloat(v["colorMultiplier"], out.colorMultiplier);
  }
};

namespace {
template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
  b.Field("targetGraphic", &T::targetGraphic)
      .Field("colors", &T::colors)
      .Field("transition", &T::transition)
      .Field("pressedSprite", &T::pressedSprite)
      .Field("disabledSprite", &T::disabledSprite)
      .Setter("interactable", &T::SetInteractable);
}

template <class T>
void TweenerFields(ComponentTypeBuilder<T>& b) {
  b.Field("duration", &T::duration)
      .Field("delay", &T::delay)
      .Field("curve", &T::curve)
      .Field("style", &T::style)
      .Field("playOnStart", &T::playOnStart)
      .Field("ignoreTimeScale", &T::ignoreTimeScale);
}

}  // namespace

void RegisterEngineTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();

  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("size", &RectTransform::sizeDelta);
  r.Register<Canvas>("Canvas")
      .Setter("sortingLayer", &Canvas::SetSortingLayerName)
      .Field("sortingOrder", &Canvas::sortingOrder);
  r.Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  r.Register<RectMask>("RectMask");
  r.Register<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Setter("sprite", static_cast<void (Image::*)(SpriteRef)>(&Image::SetSprite))
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Setter("border", &Image::SetBorder)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  r.Register<SkeletonGraphic>("SkeletonGraphic")
      .Field("color", &SkeletonGraphic::color)
      .Field("unitPixels", &SkeletonGraphic::unitPixels);
  r.Register<Label>("Label")
      .Field("color", &Label::color)
      .Field("raycastTarget", &Label::raycastTarget)
      .Setter("text", &Label::SetText)
      .Field("fontSize", &Label::fontSize)
      .Field("alignment", &Label::alignment)
      .Field("wrap", &Label::wrap)
      .Field("bold", &Label::bold)
      .Field("richText", &Label::richText)
      .Field("lineSpacing", &Label::lineSpacing)
      .Field("lang", &Label::lang)
      .Field("bestFit", &Label::bestFit)
      .Field("minFontSize", &Label::minFontSize)
      .Field("outlineColor", &Label::outlineColor)
      .Field("outlineWidth", &Label::outlineWidth);

  auto button = r.Register<Button>("Button");
  SelectableFields(button);
  button.HandlerSlot("onClick", "arg", &Button::onClickHandler);
  auto toggle = r.Register<Toggle>("Toggle");
  SelectableFields(toggle);
  toggle.Field("isOn", &Toggle::startOn)
      .Field("graphic", &Toggle::graphic)
      .Field("offGraphic", &Toggle::offGraphic)
      .Field("group", &Toggle::group)
      .HandlerSlot("onValueChanged", "arg", &Toggle::onValueChangedHandler);
  r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  r.Register<ScrollList>("ScrollList")
      .Field("content", &ScrollList::content)
      .Field("horizontal", &ScrollList::horizontal)
      .Field("wheelStep", &ScrollList::wheelStep)
      .Field("inertia", &ScrollList::inertia)
      .Field("decelerationRate", &ScrollList::decelerationRate)
      .Field("elasticity", &ScrollList::elasticity);

  auto tweenPosition = r.Register<TweenPosition>("TweenPosition");
  TweenerFields(tweenPosition);
  tweenPosition.Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to)
      .Field("worldSpace", &TweenPosition::worldSpace);
  auto tweenScale = r.Register<TweenScale>("TweenScale");
  TweenerFields(tweenScale);
  tweenScale.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
  auto tweenAlpha = r.Register<TweenAlpha>("TweenAlpha");
  TweenerFields(tweenAlpha);
  tweenAlpha.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);

  r.Register<SpriteRenderer>("SpriteRenderer")
      .SetterAs<SpriteRef>("sprite", &SpriteRenderer::SetSprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Setter("sortingLayer", &SpriteRenderer::SetSortingLayerName)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  r.Register<TextRenderer>("TextRenderer")
      .Setter("text", &TextRenderer::SetText)
      .Setter("fontSize", &TextRenderer::SetFontSize)
      .Setter("color", &TextRenderer::SetColor)
      .Setter("bold", &TextRenderer::SetBold)
      .Setter("align", &TextRenderer::SetAlign)
      .Setter("outlineColor", &TextRenderer::SetOutlineColor)
      .Setter("outlineWidth", &TextRenderer::SetOutlineWidth)
      .Setter("sortingLayer", &TextRenderer::SetSortingLayerName)
      .Field("sortingOrder", &TextRenderer::sortingOrder);
  r.Register<BoxCollider2D>("BoxCollider2D")
      .Setter("size", &BoxCollider2D::SetSize)
      .Setter("offset", &BoxCollider2D::SetOffset)
      .Setter("isTrigger", &BoxCollider2D::SetTrigger);
  r.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
  r.Register<ParticleSystem>("ParticleSystem")
      .Check([](const nlohmann::json& c, std::string& err) {
        // A looping cycle shorter than this would emit in a busy loop.
        // (Absent keys keep the defaults: 5 s, looping.)
        const nlohmann::json& looping = JsonRead::Member(c, "looping");
        float duration = 0;
        if (!JsonRead::ToFloat(JsonRead::Member(c, "duration"), duration) || duration == 0 ||
            duration >= ParticleSystem::MinLoopDuration || (looping.is_boolean() && !looping.get<bool>()))
          return true;
        err = "duration: a looping system needs a cycle of at least " +
              nlohmann::json(ParticleSystem::MinLoopDuration).dump() + " s (or 0 for none)";
        return false;
      })
      .Field("duration", &ParticleSystem::duration, 0, ParticleSystem::MaxDuration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay, 0, ParticleSystem::MaxDuration)
      .Field("startLifetime", &ParticleSystem::startLifetime, 0, ParticleSystem::MaxDuration)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("aspect", &ParticleSystem::aspect)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime, 0, ParticleSystem::MaxRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("shape", &ParticleSystem::shape)
      .Field("radius", &ParticleSystem::radius)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("angle", &ParticleSystem::angle)
      .Field("maxParticles", &ParticleSystem::maxParticles, 0, ParticleSystem::MaxParticles)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .FieldAs<SpriteRef>("texture", &ParticleSystem::texture)
      .Setter("sortingLayer", &ParticleSystem::SetSortingLayerName)
      .Field("sortingOrder", &ParticleSystem::sortingOrder);
  r.Register<LineRenderer>("LineRenderer")
      .Field("width", &LineRenderer::width)
      .Field("endWidth", &LineRenderer::endWidth)
      .SetterAs<SpriteRef>("texture", &LineRenderer::SetTexture)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Setter("sortingLayer", &LineRenderer::SetSortingLayerName)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
  r.Register<SkeletonRenderer>("SkeletonRenderer")
      .Field("color", &SkeletonRenderer::color)
      .Setter("sortingLayer", &SkeletonRenderer::SetSortingLayerName)
      .Field("sortingOrder", &SkeletonRenderer::sortingOrder);
}
