#pragma once

#include <functional>

#include "run/ActorBase.h"
#include "run/BattleResultData.h"

// What the run controller asks of the screen that shows a run. The game
// screen implements it; the run controller finds it among the registered
// screens (ScreenManager::Get<BattleView>()) and skips every call when there
// is none, so a run also plays without a screen (tests, benchmarks).
// Main thread only; every call returns at once.
class BattleView {
 public:
  virtual ~BattleView() = default;

  // Distance and score labels; every frame of the spawn loop.
  virtual void RefreshDistance() = 0;
  // Coin and box counters; after a pickup has been counted.
  virtual void RefreshTop() = 0;
  // Starts (isOn) or ends a timed item effect: power_up, shield, coin_up,
  // magnet; other types are ignored. `invincible` is handed to the shield's
  // removal when a hit ends it.
  virtual void SetItemEffect(ActorBase::ObjectType type, bool isOn, bool invincible) = 0;
  virtual void SetFeverEffect(bool on) = 0;
  // Ends every item effect at once (stage clear).
  virtual void ForceQuitEffect() = 0;
  // Camera shake under a temporary time scale.
  virtual void CameraShake(float timeScale) = 0;
  // A brief full-screen flash: the player has crashed.
  virtual void ScreenFlash() = 0;
  // The crash with reduced motion: a soft, slow tint of the screen instead
  // of the flash and the shake. Nothing by default.
  virtual void ScreenFade() {}
  // Highlights the control that tutorial event `eventType` asks for.
  virtual void SetTutorialEvent(int eventType) = 0;
  // Opens the result popup of the finished run.
  virtual void PopupBattleResult(const BattleResultData& data, bool isClearStage) = 0;
  // Opens the revive offer; `reply` gets 1 (watch the advertisement) or 0
  // (decline). False when the offer could not be opened.
  virtual bool ShowReviveOffer(std::function<void(int reply)> reply) = 0;
  // Opens the tutorial talk box for in-run tutorial event `eventType`.
  virtual void ShowInGameTalkBox(int eventType) = 0;
  // Whether that talk box is on screen (until its close has finished);
  // asked by the spawn step every frame.
  virtual bool IsTalkBoxShown() const = 0;
};
