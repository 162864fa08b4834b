#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "platform/Math.h"
#include "platform/Task.h"

class GameObject;
class Transform;
struct game_parameterRow;
struct costume_nameRow;

// Game parameters, token functions and small shared helpers. Here in ui/
// because it reads the tables and the interface root; the hit effects live
// with the actors (ActorBase), the number format below (core/NumberFormat).
class GlobalUtils : public MonoSingleton<GlobalUtils> {
 public:
  // Reads game_parameter row 1 and the two default costume rows. Before
  // (or without) the tables these stay null and the readers go without.
  void Initialize();
  const game_parameterRow* GameParameter() const { return gameParameter; }
  bool IsDefaultCostume(int index) const;
  // The id of an item drawn by weight from game_item group `group_id`; 0 when
  // the group or the drawn item does not exist.
  static int GetItemIdByGameItemGroup(int group_id);
  bool CanReviewInApp() const { return _canReviewInApp; }
  void RequestReview() {}

  // "coin" 0, "gem_1".."gem_6" 1..6, exact case; -1 otherwise.
  static int GetTokenIndexByText(std::string_view tokenText);
  // Whole number with the current culture's group separators ("1,234,567").
  static std::string CommaText(long long number);
  static std::string CommaText(long long number, std::string_view cultureName);
  static Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);
  // Calls fn(from) at once, then every frame in unscaled time until fn(to)
  // at `duration` seconds: runs during a pause.
  static Task CustomTweenValue(std::function<void(float)> fn, float duration, float from, float to);
  // Parents and resets the local position, rotation and scale.
  static void SetParent(GameObject* child, GameObject* parent);
  static void SetParent(Transform* child, Transform* parent);
  static float LerpNormalize(float value, float min, float max);
  // Every renderer under `obj` (itself included, inactive ones too).
  static void SetSortingLayer(GameObject* obj, const std::string& layerName);
  // A world point in the coordinates of the BG_Front interface layer
  // (canvas units, origin at the layer's centre).
  static Vec3 WorldToUIPosition(Vec3 worldPos);
  // The point's view coordinates lie outside [-offset, 1 + offset] on either axis.
  static bool IsOutside(Vec3 pos, Vec2 offset);
  // "x;y" -> (x, y); missing or unparsable pieces read as 0.
  static Vec2 GetStringToVector2(std::string_view text);

 private:
  bool _canReviewInApp = false;

 public:
  const game_parameterRow* gameParameter = nullptr;
  const costume_nameRow* default_quibster_costume = nullptr;
  const costume_nameRow* default_tobbin_costume = nullptr;
};
