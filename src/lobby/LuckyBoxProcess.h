#pragma once

#include <functional>

#include "core/MonoSingleton.h"
#include "data/game_parameterRow.h"
#include "platform/Ref.h"

class GameObject;
struct itemRow;

// The lobby's lucky boxes: counts touches on the character, decides which
// kind of box a completed touch sequence drops, and owns the two flying
// advertisement boxes (house and costume). The lobby puts the touch boxes
// on screen and opens them. Nothing here is saved; the counters start over
// at every lobby load. Main thread only.
//
//   touch (real time t):  t - last counted <= luckybox_touch_delay: ignored
//                         else counted; the drawn target reached drops a box
//                         unless luckybox_wait_count boxes lie unopened
//   every luckybox_interval-th dropped box is an advertisement box
class LuckyBoxProcess : public MonoSingleton<LuckyBoxProcess> {
 public:
  // What AddCount drops.
  enum class BoxKind { none = 0, normal = 1, ads = 2 };
  // The reward a box pays: its game item group.
  enum class RewardType { normal = 1, ads = 2 };

  static constexpr const char* NormalBoxPath = "Char/Etc/Popup_Item";
  static constexpr const char* AdsBoxPath = "Char/Etc/Popup_Item_sp";
  static constexpr const char* GoltangPath = "Char/Etc/Goltang";
  static constexpr const char* CostumeBoxPath = "Char/Etc/Popup_Item_costume_sp";

  // Called with the box's type and the box when an advertisement box is tapped.
  using BoxCallback = std::function<void(int, GameObject*)>;

  int TouchCount() const { return touchCount; }
  int PopBoxCount() const { return popBoxCount; }
  // Counts one touch on the character at unscaled time `now` (seconds
  // since start); the form without it reads the clock.
  BoxKind AddCount();
  BoxKind AddCount(float now);
  void ResetData();
  // One box paid, whatever its kind: one fewer unopened box (not below 0).
  void ConsumeBox(int type);

  // Opens a box: draws one item of the reward type's game item group and,
  // when its row exists, consumes a box, pays it into the account and
  // saves. The row paid, or null (nothing paid, no box consumed).
  const itemRow* OpenBox(RewardType type);

  // The flying house advertisement box from the instance pool (the one
  // before goes back first); a tap calls `cb(type, box)`. Null without
  // its template.
  GameObject* RunGoltangBox(BoxCallback cb, int type);
  // The costume advertisement box, started from the origin.
  GameObject* RunCostumeBox(BoxCallback cb, int type);
  // Ends the house box as if its flight had finished.
  void ReleaseGoltangAds(bool value);
  void ReleaseCostumeBox();
  void Release();

  GameObject* GoltangBox() const { return goltangObj.Get(); }
  GameObject* CostumeBox() const { return costumeBoxObj.Get(); }

  // The figures in use; taken from the game parameters whenever the object
  // becomes active. Tools and tests may set their own.
  const game_parameterRow& Parameter() const { return parameter; }
  void SetParameter(const game_parameterRow& row) { parameter = row; }

 protected:
  void OnEnable() override;

 private:
  game_parameterRow parameter;
  int touchCount = 0;
  int destTouchCount = 0;  // 0: not drawn yet
  float prevTouchedTime = 0;
  int normalBoxCount = 0;
  int popBoxCount = 0;
  Ref<GameObject> goltangObj;
  Ref<GameObject> costumeBoxObj;
};
