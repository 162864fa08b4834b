/*
 * Scrolls the background layers by shifting their texture offsets while bringing in the character
 * and shrinking the shadows. Start merges layers that can scroll as one and then keeps a copy of
 * their authored speeds, from which SetDistanceSpeed derives the current ones. StartScroll
 * launches coScrollProcess, which runs every frame until its tasks are stopped and multiplies the
 * layer speed by instantSpeed and distanceSpeed.
 */
#include "run/MapController.h"

#include <algorithm>

#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/JsonRead.h"
#include "platform/Log.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateObjectKeys.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "sound/SoundManager.h"

void MapController::OnEnable() {
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->SetSortingLayerName("BG");
  instantSpeed = 1;
  distanceSpeed = 1;
}

void MapController::Start() {
  // Merging comes first so that the saved defaults line up index by index with the shortened layer
  // list.
  StackLayers();
  KeepDefaultLayers();
}

void MapController::StackLayers() {
  if (m_stacked) return;
  m_stacked = true;
  StackTogetherLayers();
}

// Neighbouring layers of the same speed, size and look scroll as one: they
// are drawn as one picture composed once (a software frame blends each
// translucent layer over the whole screen). A stack grows past two layers
// while the next one sits right above its top.
void MapController::StackTogetherLayers() {
  auto orderAt = [&](size_t i) {
    return i < layer.size() && layer[i].moveObject ? layer[i].moveObject->sortingOrder : 0;
  };
  int top = orderAt(0);  // sorting order of the top layer of the stack at layer[i]
  for (size_t i = 0; i + 1 < layer.size();) {
    SpriteRenderer* a = layer[i].moveObject;
    SpriteRenderer* b = layer[i + 1].moveObject;
    // Every property that affects placement, tiling or tint must match, since only the lower
    // renderer goes on drawing. The order is compared with top, not with a's own: for orders 3, 4,
    // 5 the first merge raises top to 4, and the layer at 5 still joins although a stays at 3.
    const bool same =
        a && b && layer[i].SpeedOffset == layer[i + 1].SpeedOffset && a->drawMode == b->drawMode &&
        a->size.x == b->size.x && a->size.y == b->size.y && a->pixelsPerUnit == b->pixelsPerUnit &&
        a->flipX == b->flipX && a->flipY == b->flipY && a->textureOffset.x == b->textureOffset.x &&
        a->textureOffset.y == b->textureOffset.y && a->color == Color::White() && b->color == Color::White() &&
        b->sortingOrder == top + 1 && a->transform()->position() == b->transform()->position() &&
        a->transform()->localScale() == b->transform()->localScale() && a->NaturalWorldSize().x > 0 &&
        a->NaturalWorldSize().x == b->NaturalWorldSize().x && a->NaturalWorldSize().y == b->NaturalWorldSize().y;
    if (!same) {
      top = orderAt(++i);
      continue;
    }
    a->SetSprite(a->sprite() + TextureCache::StackSeparator + b->sprite());
    top = b->sortingOrder;
    b->SetEnabled(false);
    // The index stays where it is, so the next layer is tested against the grown stack. The merged
    // renderer is only disabled; leaving the list means it is no longer scrolled.
    layer.erase(layer.begin() + long(i + 1));
  }
}

void MapController::KeepDefaultLayers() {
  // Copied only while empty, so later calls can't replace the authored speeds with already
  // adjusted ones.
  if (defaultLayer.empty()) defaultLayer = layer;
}

void MapController::SetDistanceSpeed(float value) {
  const game_parameterRow* param = TableManager::Instance()->game_parameterList.GetRow(1);
  if (param)
    value = std::min(value, param->max_map_speed);
  else
    Log::Once("MapController.max_map_speed", "MapController: no game_parameter row 1, map speed not capped");
  distanceSpeed = value;
  // A value of 0 stops the scroll through the distanceSpeed factor alone and leaves the layer
  // offsets as they were.
  if (value == 0) return;
  KeepDefaultLayers();
  // Computed from the defaults so that calls don't add up: with a default of 5, values 2 and then
  // 3 give 3 and then 2, not 0.
  for (size_t i = 0; i < layer.size() && i < defaultLayer.size(); ++i)
    layer[i].SpeedOffset = defaultLayer[i].SpeedOffset - distanceSpeed;
}

void MapController::StartScroll(GameObject* charObj) {
  // A loop still running from an earlier call would add its own shift each frame and scroll the
  // layers twice as fast.
  StopAllTasks();
  goCharObj = charObj;
  StartTask(coScrollProcess());
  SoundManager::Instance()->Play("whoosh");
  SoundManager::Instance()->Play("jump1");
}

void MapController::StartAnimation() {
  if (tavi && tavi->hasSkeleton()) tavi->state().SetAnimation(0, "Hie", true);
}

Task MapController::coScrollProcess() {
  float t0 = Time::time();
  float span = ToSpeed - FromSpeed;
  float s = 1;
  while (true) {
    float dt = Time::deltaTime();
    float e = Time::time() - t0;
    // A duration of 0 or less goes straight to the end of the curve.
    float c = moveCurve.Evaluate(fDuration > 0 ? e / fDuration : 1.0f);
    // The curve already advances during this wait. With a linear curve, a wait of 1 s and a
    // duration of 4 s, scrolling sets in a quarter of the way from FromSpeed to ToSpeed.
    if (e > groundWaitingTime) {
      float v = FromSpeed + c * span;
      for (Layer& l : layer) {
        if (!l.moveObject) continue;
        // A layer wider than its art (a margin for the camera shake) keeps
        // the art centred; the margins show the art's opposite edges.
        const float tile = l.moveObject->NaturalWorldSize().x, drawn = l.moveObject->DrawnSize().x;
        // For art 10 wide drawn 12 wide, the surplus of 2 is split and expressed in tiles: -2 *
        // 0.5 / 10 = -0.1.
        l.moveObject->textureOffset.x = tile > 0 && drawn > tile ? -(drawn - tile) * 0.5f / tile : 0;
        l.moveObject->textureOffset.y += v * l.SpeedOffset * instantSpeed * distanceSpeed * dt;
      }
    }
    // The character starts at CharToPos and moves towards CharFromPos as c grows. Once c reaches 1
    // its position is no longer written here.
    if (c < 1)
      if (GameObject* ch = goCharObj.Get()) ch->transform()->SetLocalPosition(Lerp(CharToPos, CharFromPos, c));
    // Stops at 0, because a negative scale would mirror the shadow and let it grow again.
    s = std::max(0.0f, s - ShadowShrinkPerSecond * dt);
    for (size_t i = 0; i < ShadowObject.size(); ++i) {
      // The second shadow keeps its size until the hold is over, then takes on the current s,
      // which has been shrinking all along.
      if (!ShadowObject[i] || (i == 1 && e < ShadowOneHold)) continue;
      ShadowObject[i]->transform()->SetLocalScale({s, s, s});
    }
    co_await NextFrame{};
  }
}

// A scrolling layer: { "moveObject": "<child path with a SpriteRenderer>", "SpeedOffset": 1 }.
template <>
struct TemplateCodec<MapController::Layer> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    // Unknown keys are refused first, so a misspelt key is reported and not silently ignored.
    if (!JsonRead::OnlyKeys(v, {"moveObject", "SpeedOffset"}, "", err)) return false;
    if (!v.contains("moveObject")) {
      err = "moveObject: missing";
      return false;
    }
    return CheckTemplateKey<SpriteRenderer*>(v, "moveObject", ctx, err) &&
           CheckTemplateKey<float>(v, "SpeedOffset", ctx, err);
  }
  static void Apply(const nlohmann::json& v, MapController::Layer& out, const TemplateApplyContext& ctx) {
    ApplyTemplateKey(v, "moveObject", out.moveObject, ctx);
    ApplyTemplateKey(v, "SpeedOffset", out.SpeedOffset, ctx);
  }
};

namespace {
const TemplateTypeRegistrar<MapController> registrar("MapController", [](auto& type) {
  // The strings are the keys used in templates; renaming one cuts off the templates that set it.
  type.Field("FromSpeed", &MapController::FromSpeed)
      .Field("ToSpeed", &MapController::ToSpeed)
      .Field("fDuration", &MapController::fDuration)
      .Field("moveCurve", &MapController::moveCurve)
      .Field("layer", &MapController::layer)
      .Field("CharFromPos", &MapController::CharFromPos)
      .Field("CharToPos", &MapController::CharToPos)
      .Field("ShadowObject", &MapController::ShadowObject)
      .Field("tavi", &MapController::tavi)
      .Field("groundWaitingTime", &MapController::groundWaitingTime);
});
}  // namespace
