/*
 * Tells the template registry which run components exist and which of their members a template may
 * set. RegisterRunTemplateTypes binds each type name and key to a setter or a member. Members of
 * the structured types MovementGenerator::Data and MapController::Layer go through the codecs
 * defined here, which first check the JSON and then apply it. Both codecs build on the same small
 * helpers, where a key that is absent is no error and leaves the member at its default.
 */
#include "run/RunTemplateTypes.h"

#include <string>

#include "platform/JsonRead.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "run/BattleObjectMovement.h"
#include "run/BezierMovement.h"
#include "run/BlinkObject.h"
#include "run/BlinkSprite.h"
#include "run/BubblePopMovement.h"
#include "run/CameraMovement.h"
#include "run/ColourBlindMark.h"
#include "run/DistanceLabel.h"
#include "run/EnemyMovement.h"
#include "run/FinishLineMovement.h"
#include "run/GameLabelObject.h"
#include "run/GameLabelObject_Side.h"
#include "run/GoodsMovement.h"
#include "run/ItemEffectData.h"
#include "run/ManualTrail.h"
#include "run/MapController.h"
#include "run/MovementGenerator.h"
#include "run/PlayerAttackBox.h"
#include "run/PlayerMagnet.h"
#include "run/SkeletonMecanim.h"
#include "run/StageClearEvent.h"
#include "run/TemplateAnimator.h"
#include "run/TrailUI.h"
#include "ui/ReactiveTweener.h"

// Pairs each effect with its spelling in text. The registered EffectType field is of this enum, so
// a new effect needs its entry here as well.
template <>
struct EnumInfo<ItemEffectData::ItemEffect> {
  using E = ItemEffectData::ItemEffect;
  static constexpr EnumEntry<E> entries[] = {{E::none, "none"},
                                             {E::power_up, "power_up"},
                                             {E::shield, "shield"},
                                             {E::gold_up, "gold_up"},
                                             {E::magnet, "magnet"}};
};

namespace {

// Reads the optional key `key` of an object with the codec of `T`.
template <class T>
bool CheckKey(const nlohmann::json& v, const char* key, const TemplateCheckContext& ctx, std::string& err) {
  // An absent key passes, since Apply then leaves the default. A key that has to be there needs
  // its own test, as moveObject has in the layer codec.
  if (!v.contains(key)) return true;
  if (TemplateCodec<T>::Check(v[key], ctx, err)) return true;
  // Puts the key in front of the inner message, so nested failures read like a path from the outer
  // key to the inner one.
  err = std::string(key) + ": " + err;
  return false;
}
template <class T>
void ApplyKey(const nlohmann::json& v, const char* key, T& out, const TemplateApplyContext& ctx) {
  // The contains test is needed: reading a missing key from a const nlohmann::json object with []
  // is undefined. Apply returns no error, so bad values have to be caught by Check beforehand.
  if (v.contains(key)) TemplateCodec<T>::Apply(v[key], out, ctx);
}

// Fixes the third argument, so the codecs below pass just their key list and the error text.
bool OnlyKeys(const nlohmann::json& v, std::initializer_list<const char*> keys, std::string& err) {
  return JsonRead::OnlyKeys(v, keys, "", err);
}

}  // namespace

// One authored step of a scripted path.
template <>
struct TemplateCodec<MovementGenerator::Data> {
  using D = MovementGenerator::Data;
  // The key list comes first, then one check per key with the type of its member. The chain stops
  // at the first failure, so err describes that one. The list, the checks and Apply have to name
  // the same keys: one missing from Apply would be accepted and then have no effect.
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return OnlyKeys(v,
                    {"srcPosition", "pos1", "pos2", "destPosition", "curved", "duration", "isChase", "chaseDegree",
                     "isRotation", "isAttackKey", "randPosX", "randPosY"},
                    err) &&
           CheckKey<Vec3>(v, "srcPosition", ctx, err) && CheckKey<Vec3>(v, "pos1", ctx, err) &&
           CheckKey<Vec3>(v, "pos2", ctx, err) && CheckKey<Vec3>(v, "destPosition", ctx, err) &&
           CheckKey<AnimationCurve>(v, "curved", ctx, err) && CheckKey<float>(v, "duration", ctx, err) &&
           CheckKey<bool>(v, "isChase", ctx, err) && CheckKey<float>(v, "chaseDegree", ctx, err) &&
           CheckKey<bool>(v, "isRotation", ctx, err) && CheckKey<bool>(v, "isAttackKey", ctx, err) &&
           CheckKey<Vec2>(v, "randPosX", ctx, err) && CheckKey<Vec2>(v, "randPosY", ctx, err);
  }
  // Writes only the keys present. A step giving just destPosition and duration keeps the linear
  // curve from 0 to 1 and isChase = false from the initializers of Data.
  static void Apply(const nlohmann::json& v, D& out, const TemplateApplyContext& ctx) {
    ApplyKey(v, "srcPosition", out.srcPosition, ctx);
    ApplyKey(v, "pos1", out.pos1, ctx);
    ApplyKey(v, "pos2", out.pos2, ctx);
    ApplyKey(v, "destPosition", out.destPosition, ctx);
    ApplyKey(v, "curved", out.curved, ctx);
    ApplyKey(v, "duration", out.duration, ctx);
    ApplyKey(v, "isChase", out.isChase, ctx);
    ApplyKey(v, "chaseDegree", out.chaseDegree, ctx);
    ApplyKey(v, "isRotation", out.isRotation, ctx);
    ApplyKey(v, "isAttackKey", out.isAttackKey, ctx);
    ApplyKey(v, "randPosX", out.randPosX, ctx);
    ApplyKey(v, "randPosY", out.randPosY, ctx);
  }
};

// A scrolling layer: { "moveObject": "<child path with a SpriteRenderer>", "SpeedOffset": 1 }.
template <>
struct TemplateCodec<MapController::Layer> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    if (!OnlyKeys(v, {"moveObject", "SpeedOffset"}, err)) return false;
    // The sprite is the one required key, because a layer without it would keep a null moveObject
    // and have nothing to scroll. SpeedOffset may be left out and then stays 1.
    if (!v.contains("moveObject")) {
      err = "moveObject: missing";
      return false;
    }
    return CheckKey<SpriteRenderer*>(v, "moveObject", ctx, err) && CheckKey<float>(v, "SpeedOffset", ctx, err);
  }
  // The SpriteRenderer pointer goes through its own codec like any other value; the layer only
  // observes the renderer and does not own it.
  static void Apply(const nlohmann::json& v, MapController::Layer& out, const TemplateApplyContext& ctx) {
    ApplyKey(v, "moveObject", out.moveObject, ctx);
    ApplyKey(v, "SpeedOffset", out.SpeedOffset, ctx);
  }
};

void RegisterRunTemplateTypes() {
  // Held by reference, so the registrations land in the shared registry and not in a copy.
  TemplateRegistry& r = TemplateRegistry::Get();

  // A Setter hands the value to a method, so the component can act on it, while a Field is bound
  // straight to the data member. The key strings are independent of the C++ names: renaming a
  // member does not change the key, and changing a key breaks the templates that use it.
  r.Register<SkeletonMecanim>("SkeletonMecanim")
      .Setter("skeletonData", &SkeletonMecanim::SetSkeletonDataFile)
      .Setter("skin", &SkeletonMecanim::SetInitialSkin)
      .Field("animation", &SkeletonMecanim::animationName)
      .Field("loop", &SkeletonMecanim::loop)
      .Field("ignoreTimeScale", &SkeletonMecanim::ignoreTimeScale);
  // The template name differs from the class here: templates say "Animator" and get a
  // TemplateAnimator.
  r.Register<TemplateAnimator>("Animator")
      .Setter("controller", &TemplateAnimator::SetControllerFile)
      .Field("speed", &TemplateAnimator::speed)
      .Field("ignoreTimeScale", &TemplateAnimator::ignoreTimeScale);

  r.Register<EnemyMovement>("EnemyMovement").Field("moveSpeed", &EnemyMovement::moveSpeed);
  r.Register<GoodsMovement>("GoodsMovement").Field("curve", &GoodsMovement::curve);
  r.Register<FinishLineMovement>("FinishLineMovement").Field("moveSpeed", &FinishLineMovement::moveSpeed);
  r.Register<BattleObjectMovement>("BattleObjectMovement").Field("moveSpeed", &BattleObjectMovement::moveSpeed);
  // pathList is a vector of MovementGenerator::Data, so its elements are read with the codec
  // above. The key isDestoryWhenEnd has to be spelled in templates exactly as it stands here.
  r.Register<MovementGenerator>("MovementGenerator")
      .Field("speed", &MovementGenerator::speed)
      .Field("pathList", &MovementGenerator::pathList)
      .Field("isDestoryWhenEnd", &MovementGenerator::isDestoryWhenEnd)
      .Field("isAutoPlay", &MovementGenerator::isAutoPlay);
  r.Register<BezierMovement>("BezierMovement").Field("curve", &BezierMovement::curve);
  r.Register<BubblePopMovement>("BubblePopMovement").Field("blinkSprite", &BubblePopMovement::blinkSprite);
  r.Register<ColourBlindMark>("ColourBlindMark").Field("mark", &ColourBlindMark::mark);
  r.Register<BlinkSprite>("BlinkSprite")
      .Field("originalColor", &BlinkSprite::originalColor)
      .Field("destColor", &BlinkSprite::destColor);
  r.Register<ManualTrail>("ManualTrail")
      .Field("lifetime", &ManualTrail::lifetime)
      .Field("minimumVertexDistance", &ManualTrail::minimumVertexDistance)
      .Field("velocity", &ManualTrail::velocity);
  r.Register<TrailUI>("TrailUI").Field("targetUI", &TrailUI::targetUI);

  // This type and PlayerMagnet have no authored values: their actor pointer is handed over by code
  // through SetActor.
  r.Register<PlayerAttackBox>("PlayerAttackBox");
  r.Register<PlayerMagnet>("PlayerMagnet");
  r.Register<BlinkObject>("BlinkObject").Field("label", &BlinkObject::label).Field("tween", &BlinkObject::tween);
  // EffectType is written by name, such as "magnet", using the spellings listed in EnumInfo above.
  r.Register<ItemEffectData>("ItemEffectData")
      .Field("EffectType", &ItemEffectData::EffectType)
      .Field("iconImage", &ItemEffectData::iconImage);
  r.Register<GameLabelObject>("GameLabelObject")
      .Field("labelGame", &GameLabelObject::labelGame)
      .Field("Duration", &GameLabelObject::Duration)
      .Field("appearLength", &GameLabelObject::appearLength);
  r.Register<GameLabelObject_Side>("GameLabelObject_Side")
      .Field("labelGame", &GameLabelObject_Side::labelGame)
      .Field("feverEffect", &GameLabelObject_Side::feverEffect)
      .Field("animationLength", &GameLabelObject_Side::animationLength);
  r.Register<DistanceLabel>("DistanceLabel")
      .Field("labelDistance", &DistanceLabel::labelDistance)
      .Field("moveSpeed", &DistanceLabel::moveSpeed);

  // Members left out here, such as defaultLayer, the supporter positions, instantSpeed and
  // distanceSpeed, cannot be authored through this registration; they keep their initial values
  // until code sets them. The elements of layer are read with the Layer codec above.
  r.Register<MapController>("MapController")
      .Field("FromSpeed", &MapController::FromSpeed)
      .Field("ToSpeed", &MapController::ToSpeed)
      .Field("fDuration", &MapController::fDuration)
      .Field("moveCurve", &MapController::moveCurve)
      .Field("layer", &MapController::layer)
      .Field("CharFromPos", &MapController::CharFromPos)
      .Field("CharToPos", &MapController::CharToPos)
      .Field("ShadowObject", &MapController::ShadowObject)
      .Field("tavi", &MapController::tavi)
      .Field("groundWaitingTime", &MapController::groundWaitingTime);
  // Registered by name alone, with no keys to set.
  r.Register<StageClearEvent>("StageClearEvent");
  // Position and size are each given as a pair of from and to values, next to one curve and one
  // duration.
  r.Register<CameraMovement>("CameraMovement")
      .Field("movementCurve", &CameraMovement::movementCurve)
      .Field("duration", &CameraMovement::duration)
      .Field("fromPos", &CameraMovement::fromPos)
      .Field("toPos", &CameraMovement::toPos)
      .Field("fromSize", &CameraMovement::fromSize)
      .Field("toSize", &CameraMovement::toSize);
}
