/*
 * Shared helpers for table lookups, number text, tweening, hierarchy and coordinates. Initialize
 * must run after the tables are loaded, because it caches the parameter row and the two default
 * costumes; IsDefaultCostume relies on that row. The other helpers keep no state here and read the
 * tables, camera or UI root when called.
 */
#include "ui/GlobalUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/CustomRandomizer.h"
#include "core/NumberFormat.h"
#include "core/RealTime.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIMainRoot.h"

void GlobalUtils::Initialize() {
  TableManager* tables = TableManager::Instance();
  gameParameter = tables->game_parameterList.GetRow(1);
  // Without the row both costumes become null, so callers must be ready for null after a failed
  // load.
  if (!gameParameter) {
    Log::Error("game_parameter row 1 is missing");
    default_quibster_costume = default_tobbin_costume = nullptr;
    return;
  }
  default_quibster_costume = tables->costume_nameList.GetRow(gameParameter->quibster_default_costume);
  default_tobbin_costume = tables->costume_nameList.GetRow(gameParameter->tobbin_default_costume);
}

// Before Initialize has found the row, no costume counts as a default.
bool GlobalUtils::IsDefaultCostume(int index) const {
  return gameParameter &&
         (index == gameParameter->quibster_default_costume || index == gameParameter->tobbin_default_costume);
}

// Draws one item from the group, with each row's spawn_value passed to the randomizer beside its
// item id. Returns 0 for an unknown group, and also when the drawn id has no row in the item
// table.
int GlobalUtils::GetItemIdByGameItemGroup(int group_id) {
  TableManager* tables = TableManager::Instance();
  const auto* group = tables->gameItemGroupList.Find(group_id);
  if (!group) return 0;
  CustomRandomizer<int> chooser;
  for (const game_itemRow* row : *group) chooser.AddSeed(row->item_id, row->spawn_value);
  int itemId = 0;
  chooser.Get(itemId);
  const itemRow* item = tables->itemList.GetRow(itemId);
  return item ? item->id : 0;
}

// The position in the list is the result: "coin" gives 0 and "gem_3" gives 3. The match is exact,
// and other text gives -1.
int GlobalUtils::GetTokenIndexByText(std::string_view tokenText) {
  static constexpr std::string_view Tokens[] = {"coin", "gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6"};
  for (int i = 0; i < 7; ++i)
    if (Tokens[i] == tokenText) return i;
  return -1;
}

std::string GlobalUtils::CommaText(long long number) { return NumberFormat::CommaText(number); }

std::string GlobalUtils::CommaText(long long number, std::string_view cultureName) {
  return NumberFormat::CommaText(number, cultureName);
}

// The four weights add up to 1 for every t. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; t =
// 0 gives p0 and t = 1 gives p3.
Vec3 GlobalUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Calls `fn` with `from` at once, then once a frame by the real time gone by: from 0 to 10 over 2
// seconds, it gets 2.5 after half a second. A duration of 0 delivers both ends without waiting for
// a frame.
Task GlobalUtils::CustomTweenValue(std::function<void(float)> fn, float duration, float from, float to) {
  if (!fn) co_return;
  fn(from);
  float f = 0;
  while (true) {
    f += RealTime::deltaTime();
    if (f >= duration) {
      // Passes `to` itself, so the last value is exact however far the frame overshot.
      fn(to);
      co_return;
    }
    fn(from + (to - from) * f / duration);
    co_await NextFrame{};
  }
}

// Resets the local transform after attaching, so the child sits at the parent's origin, unrotated
// and at scale one. A null parent is passed on as it is.
void GlobalUtils::SetParent(GameObject* child, GameObject* parent) {
  if (!child) return;
  child->SetParent(parent, false);
  Transform* t = child->transform();
  t->SetLocalPosition(Vec3::Zero());
  t->SetLocalRotation(0);
  t->SetLocalScale(Vec3::One());
}

void GlobalUtils::SetParent(Transform* child, Transform* parent) {
  if (child) SetParent(child->gameObject(), parent ? parent->gameObject() : nullptr);
}

// Clamps first, so the result stays within 0 to 1: 15 between 10 and 20 gives 0.5, and 25 gives 1.
// min must be below max, as their difference is the divisor.
float GlobalUtils::LerpNormalize(float value, float min, float max) {
  return (std::clamp(value, min, max) - min) / (max - min);
}

void GlobalUtils::SetSortingLayer(GameObject* obj, const std::string& layerName) {
  if (!obj) return;
  for (Renderer* r : obj->GetComponentsInChildren<Renderer>(true)) r->SetSortingLayerName(layerName);
}

Vec3 GlobalUtils::WorldToUIPosition(Vec3 worldPos) {
  Camera* camera = Camera::main();
  if (!camera) return Vec3::Zero();
  Vec3 v = camera->WorldToViewportPoint(worldPos);
  // Used when the root, the layer or a usable rectangle is not there.
  Vec2 size = UIMainRoot::ReferenceSize;
  if (UIMainRoot* root = UIMainRoot::Instance())
    if (GameObject* layer = root->GetUIRoot(UIMainRoot::UIRootType::BG_Front))
      if (auto* rect = layer->GetComponent<RectTransform>()) {
        Rect r = rect->screenRect();
        Vec2 scale = rect->screenScale();
        // Screen pixels divided by the scale give canvas units: 1080 pixels at scale 1.5 are 720.
        if (r.width > 0 && scale.x > 0 && scale.y > 0) size = {r.width / scale.x, r.height / scale.y};
      }
  // Viewport coordinates start at a corner, the result at the centre: on a 720 x 1280 canvas,
  // (0.75, 0.5) becomes (180, 0).
  return {v.x * size.x - 0.5f * size.x, v.y * size.y - 0.5f * size.y, 0};
}

// The offset is a margin in fractions of the view: with 0.1, x may run from -0.1 to 1.1 before it
// counts as outside. Without a main camera nothing is outside.
bool GlobalUtils::IsOutside(Vec3 pos, Vec2 offset) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vec3 v = camera->WorldToViewportPoint(pos);
  return v.x < -offset.x || v.x > 1 + offset.x || v.y < -offset.y || v.y > 1 + offset.y;
}

// Reads "x;y": "1.5; -2" gives (1.5, -2). Text after a second semicolon is ignored, and without a
// semicolon the whole text is x.
Vec2 GlobalUtils::GetStringToVector2(std::string_view text) {
  auto parse = [](std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // from_chars does not accept a leading plus.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // A piece must be a number to its end: "3a" gives 0, not 3.
    return ec == std::errc() && p == piece.data() + piece.size() ? v : 0.0f;
  };
  size_t semi = text.find(';');
  Vec2 r;
  r.x = parse(text.substr(0, semi));
  if (semi != std::string_view::npos) {
    std::string_view rest = text.substr(semi + 1);
    r.y = parse(rest.substr(0, rest.find(';')));
  }
  return r;
}
