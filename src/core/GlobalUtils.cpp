/*
 * Supplies the game with grouped number text, tweened and curve values, UI positions for world
 * points, and small table lookups. Initialize takes the parameter row and the two default costume
 * rows from TableManager and keeps the pointers, so the tables have to be loaded before it runs;
 * IsDefaultCostume reads that kept row and answers false without it. The other functions work from
 * their arguments and look up the tables, culture, main camera or UI root afresh when they need
 * them.
 */
#include "core/GlobalUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/CustomRandomizer.h"
#include "core/RealTime.h"
#include "data/TableManager.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIMainRoot.h"

namespace {
// Group separator and sizes of the "n0" format for the cultures the game
// ships in. Indian English and Hindi group by 3 then 2 (12,34,567).
struct Grouping {
  const char* separator;
  bool indian;
};

// Cultures whose "n0" separator differs from their language's usual one:
// most of Spanish-speaking America groups with ',' (1,234,567 in es-MX,
// where "1.234.567" would read as a decimal), Swiss German and Italian with
// an apostrophe, European Portuguese with a no-break space.
struct CultureGrouping {
  std::string_view culture;
  Grouping grouping;
};
constexpr CultureGrouping CultureExceptions[] = {
    {"es-MX", {",", false}}, {"es-US", {",", false}}, {"es-419", {",", false}}, {"es-GT", {",", false}},
    {"es-HN", {",", false}}, {"es-NI", {",", false}}, {"es-PA", {",", false}}, {"es-PE", {",", false}},
    {"es-PR", {",", false}}, {"es-SV", {",", false}}, {"es-DO", {",", false}}, {"de-CH", {"\u2019", false}},
    {"it-CH", {"\u2019", false}}, {"de-LI", {"\u2019", false}}, {"pt-PT", {"\u00A0", false}},
};

// The full culture name is tried before its language part, so es-MX gets a comma while es-ES falls
// through to "es" and gets a dot. A bare "es" works too, because find then returns npos and substr
// takes the whole text. Comparison is exact in case and hyphen, and a name that matches nothing
// gets the comma.
Grouping GroupingFor(std::string_view culture) {
  for (const auto& c : CultureExceptions)
    if (c.culture == culture) return c.grouping;
  std::string_view lang = culture.substr(0, culture.find('-'));
  if (lang == "de" || lang == "it" || lang == "es" || lang == "tr" || lang == "pt" || lang == "id" || lang == "nl")
    return {".", false};
  if (lang == "fr") return {"\u202F", false};
  if (lang == "ru" || lang == "uk" || lang == "pl" || lang == "cs") return {"\u00A0", false};
  if (lang == "hi" || culture == "en-IN") return {",", true};
  return {",", false};
}
}  // namespace

void GlobalUtils::Initialize() {
  TableManager* tables = TableManager::Instance();
  gameParameter = tables->game_parameterList.GetRow(1);
  if (!gameParameter) {
    Log::Error("game_parameter row 1 is missing");
    // Clears the costume pointers so none stays behind from an earlier call.
    default_quibster_costume = default_tobbin_costume = nullptr;
    return;
  }
  default_quibster_costume = tables->costume_nameList.GetRow(gameParameter->quibster_default_costume);
  default_tobbin_costume = tables->costume_nameList.GetRow(gameParameter->tobbin_default_costume);
}

bool GlobalUtils::IsDefaultCostume(int index) const {
  return gameParameter &&
         (index == gameParameter->quibster_default_costume || index == gameParameter->tobbin_default_costume);
}

// Draws one item of the group with spawn_value as its weight: weights 30 and 70 give running sums
// 30 and 100, so a draw of 29 picks the first and 30 the second. If nothing can be drawn, itemId
// stays 0 and the item table is asked for row 0. A result of 0 means an unknown group or no such
// item.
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

int GlobalUtils::GetTokenIndexByText(std::string_view tokenText) {
  static constexpr std::string_view Tokens[] = {"coin", "gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6"};
  for (int i = 0; i < 7; ++i)
    if (Tokens[i] == tokenText) return i;
  return -1;
}

std::string GlobalUtils::CommaText(long long number) { return CommaText(number, Device::CultureName()); }

std::string GlobalUtils::CommaText(long long number, std::string_view cultureName) {
  Grouping g = GroupingFor(cultureName);
  bool negative = number < 0;
  // Negating in unsigned arithmetic keeps the lowest long long value valid, since its magnitude
  // does not fit the signed type.
  unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  std::string digits = std::to_string(v);
  std::string out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[size_t(i)];
    int left = n - 1 - i;  // digits still to come
    if (left == 0) continue;
    // For 1234567, western grouping breaks with 6 and 3 digits left (1,234,567), Indian grouping
    // with 5 and 3 left (12,34,567).
    bool boundary = g.indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
    if (boundary) out += g.separator;
  }
  return negative ? "-" + out : out;
}

Vec3 GlobalUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Calls fn with from at once, and again in the same frame with the first step. The last call
// passes to itself, so rounding cannot leave the value short. A duration of zero or less ends in
// that first step, before the division. Whatever fn refers to must live until the task ends.
Task GlobalUtils::CustomTweenValue(std::function<void(float)> fn, float duration, float from, float to) {
  if (!fn) co_return;
  fn(from);
  float f = 0;
  while (true) {
    f += RealTime::deltaTime();
    if (f >= duration) {
      fn(to);
      co_return;
    }
    fn(from + (to - from) * f / duration);
    co_await NextFrame{};
  }
}

// The local values are reset after attaching, so the child sits at the parent's origin, unrotated
// and at unit scale, whatever it had before.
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

// Maps 15 in the range 10 to 20 to 0.5, and values beyond the range to 0 or 1. Needs min below
// max: equal bounds divide zero by zero.
float GlobalUtils::LerpNormalize(float value, float min, float max) {
  return (std::clamp(value, min, max) - min) / (max - min);
}

void GlobalUtils::SetSortingLayer(GameObject* obj, const std::string& layerName) {
  if (!obj) return;
  for (Renderer* r : obj->GetComponentsInChildren<Renderer>(true)) r->SetSortingLayerName(layerName);
}

// Viewport coordinates run from 0 to 1, and the result is measured from the layer's centre: with a
// width of 720, x = 0.75 gives 540 - 360 = 180.
Vec3 GlobalUtils::WorldToUIPosition(Vec3 worldPos) {
  Camera* camera = Camera::main();
  if (!camera) return Vec3::Zero();
  Vec3 v = camera->WorldToViewportPoint(worldPos);
  Vec2 size = UIMainRoot::ReferenceSize;
  if (UIMainRoot* root = UIMainRoot::Instance())
    if (GameObject* layer = root->GetUIRoot(UIMainRoot::UIRootType::BG_Front))
      if (auto* rect = layer->GetComponent<RectTransform>()) {
        Rect r = rect->screenRect();
        Vec2 scale = rect->screenScale();
        // Dividing by the scale turns screen size into the layer's own units; a layer with no
        // width or scale keeps the reference size.
        if (r.width > 0 && scale.x > 0 && scale.y > 0) size = {r.width / scale.x, r.height / scale.y};
      }
  return {v.x * size.x - 0.5f * size.x, v.y * size.y - 0.5f * size.y, 0};
}

// The offset is a margin in viewport units, so 0.1 allows a tenth of the screen beyond each edge.
// Without a camera nothing counts as outside.
bool GlobalUtils::IsOutside(Vec3 pos, Vec2 offset) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vec3 v = camera->WorldToViewportPoint(pos);
  return v.x < -offset.x || v.x > 1 + offset.x || v.y < -offset.y || v.y > 1 + offset.y;
}

// Reads "x;y", so "1.5; -2" gives (1.5, -2); anything after a second semicolon is ignored.
Vec2 GlobalUtils::GetStringToVector2(std::string_view text) {
  auto parse = [](std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // from_chars does not accept a leading plus.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // The whole piece has to be a number: "2px" gives 0, not 2.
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
