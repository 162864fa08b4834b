#pragma once

#include <functional>
#include <vector>

#include "lobby/LobbyServiceUser.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class GameObject;
class LobbyScreen;

// The lobby's lucky boxes and advertisement boxes, on the lobby screen's
// object: the touch boxes lying on screen, the two ad-box timers, the taps
// on them, and paying a box. The lobby
// screen forwards its OnTouchPlayer, OnGetLuckyBox, RunAds and
// ReturnPopupItem here and calls ReleaseAll when it is left.
//
//   tap a touch box        type 1: OnGetLuckyBox(1) pays from luckybox_normal
//                          type 0: RunAds -> Popup_AdsBox -> watch ->
//                          rewarded ad -> reward -> end of frame ->
//                          OnGetLuckyBox(2) pays from luckybox_ads
//   house box timer        BeginHousingAds' delay (scaled time), then the
//                          flying house box; its tap runs RunAds(1)
//   costume box timer      BeginCostumeAds' delay, then the costume box (2)
// The timers and the reward's end-of-frame step are frame tasks of this
// component: they stop when the lobby is left. Main thread.
class LobbyBoxes : public Component, public LobbyServiceUser {
 public:
  static constexpr const char* CrashEffectPath = "Effect/ef_Crash_item";
  // How far from a box's centre a tap still hits it, world units.
  static constexpr float TapRadius = 0.75f;

  // The lobby this belongs to (observer; set by the lobby at loading).
  LobbyScreen* lobby = nullptr;

  // Counts a touch on the character and drops the box it earns, if any:
  // the kind dropped (0 none, 1 touch box, 2 advertisement touch box).
  int TouchPlayer();
  // Pays a box: reward type 1 from luckybox_normal, 2 from luckybox_ads,
  // anything else nothing. The label shows where the box was; the crash
  // effect plays there whether or not an item was paid.
  void OnGetLuckyBox(int type, GameObject* go);
  // A tapped advertisement box (type 0 touch box, 1 house, 2 costume):
  // opens the gift popup.
  void RunAds(int type, GameObject* go);
  // The player agreed to watch: runs the rewarded ad of the box type.
  void RunAdsLuckyBoxOpen(int type, GameObject* go);
  // A touch box back to the pool when it is still on screen.
  void ReturnPopupItem(GameObject* go);

  // The ad-box timers: ask AdsManager for a delay and, above 0, wait it.
  void StartHousingTimer();
  void StartCostumeTimer();
  void StopHousingTimer() { StopTask(m_housingTimer); }
  void StopCostumeTimer() { StopTask(m_costumeTimer); }
  bool HousingTimerRunning() const { return m_housingTimer.IsRunning(); }
  bool CostumeTimerRunning() const { return m_costumeTimer.IsRunning(); }

  // The lobby switched menus (0 main, 1 housing, 2 costume). Costume: the
  // house box timer stops and a house box on screen flies off; the costume
  // box timer starts when `costumeBoxAllowed` (no lobby tutorial step).
  // Main or housing: the costume box and its timer go.
  void OnMenuChanged(int menu, bool costumeBoxAllowed);

  // Leaving the lobby: every touch box back to the pool, both timers
  // stopped and their periods ended, both advertisement boxes removed.
  void ReleaseAll();

  // A tap at world point `world`: the box under it, if any (true).
  bool TapAt(Vec3 world);
  // Whether the current press went to a box (the character's touch area
  // under it then lets the press go).
  bool PressTakenByBox() const { return m_pressTakenByBox; }
  // The touch boxes on screen, oldest first.
  std::vector<GameObject*> Boxes() const;

 protected:
  void Update() override;

 private:
  Task coHousingAd(float time);
  Task coCostumeAd(float time);
  // The reward of an advertisement box, paid at the end of the frame it
  // was reported in, where the box was tapped.
  Task coGetLuckyBoxReward(int type, Vec3 at);
  void PayBox(int type, Vec3 at);
  void DropBox(int kind);

  std::vector<Ref<GameObject>> popupItemBoxList;
  TaskHandle m_housingTimer;
  TaskHandle m_costumeTimer;
  bool m_pressTakenByBox = false;
};
