#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Task.h"
#include "run/BattleView.h"
#include "run/ItemEffectData.h"
#include "ui/ScreenBase.h"

class GameObject;
class Image;

// The screen of a run (state Game). Starts the run controller when it has
// loaded, turns the three on-screen controls and the keyboard into the
// player's moves, runs the timed item effects the run asks for, and hands
// the finished run's result on. The HUD, countdown, pause and popups come
// on top of this shell.
//
// A run, as the screen sees it:
//   loading      one end-of-frame wait, controls shown, InitializeBattle
//   +3 s         StartGameProcess: the run is live, input moves the player
//   every frame  keys (left/A, right/D, down/S/space) go to OnMoveAction
//   result       PopupBattleResult: end line (--log), controls hidden, the
//                run is left (TermiateBattle; the lobby, or quit after --stage)
class GameScreen : public ScreenBase, public BattleView {
 public:
  // Fly-to targets of collected coins and boxes, world units.
  static constexpr Vec3 UI_POS_COIN = {-0.5f, 6, 0};
  static constexpr Vec3 UI_POS_BOX = {2, 6, 0};
  static constexpr float ShakeDuration = 0.6f;  // seconds of real time
  static constexpr float ShakeFrequency = 80;   // radians per second of game time
  static constexpr float ShakeAmplitude = 0.15f;

  // Template fields (observers of children of the screen).
  GameObject* controlRoot = nullptr;
  std::vector<Image*> controlImage;  // 0 left, 1 down (attack), 2 right: the dir each sends
  // Timers of power_up, shield, gold_up, magnet (indices 0 to 3); made
  // under the screen when the template has none.
  std::array<ItemEffectData*, 4> itemEffectData = {};

  // Bound to the controls: dir 0 left, 1 attack, 2 right. Ignored while the
  // player is move-locked or dead, and outside a run.
  void OnMoveAction(int dir);
  // During a tutorial event only the move it asks for counts.
  void OnTutorialMoveAction(int dir);

  // BattleView
  void RefreshDistance() override {}
  void RefreshTop() override {}
  void SetItemEffect(ActorBase::ObjectType type, bool isOn, bool invincible) override;
  void SetFeverEffect(bool) override {}
  void ForceQuitEffect() override;
  void CameraShake(float timeScale) override;
  void SetTutorialEvent(int eventType) override;
  void PopupBattleResult(const BattleResultData& data, bool isClearStage) override;
  bool ShowReviveOffer(std::function<void(int reply)>) override { return false; }
  void ShowInGameTalkBox(int) override {}

  // Leaves the run: TermiateBattle, then the lobby (or, after --stage, quits).
  void ExitBattleResult(bool isEvent);
  bool IsPlaying() const { return m_playing; }
  // Engine frames since InitializeBattle.
  int64_t RunFrames() const;

 protected:
  Task OnLoading() override;
  void OnExit() override;
  void Update() override;

 private:
  void StartGameProcess();
  void OnEndItemEffect(ItemEffectData::ItemEffect effect, bool forceQuit);
  void EnsureItemWidgets();
  ItemEffectData* Widget(ItemEffectData::ItemEffect effect) const;
  void ShowControls(bool on);
  Task coPowerUpFinish(bool forceQuit);
  Task coShake(float timeScale);

  bool m_playing = false;
  uint64_t m_runStartFrame = 0;
  TaskHandle m_finishTask, m_shakeTask;
};
