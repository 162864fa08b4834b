#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/TimeHolds.h"
#include "platform/anim/AnimationCurve.h"
#include "run/BattleView.h"
#include "run/ItemEffectData.h"
#include "ui/ScreenBase.h"

class GameObject;
class Image;
class Label;
class Popup_BattleResult;

// The screen of a run (state Game). Starts the run controller when it has
// loaded, shows the countdown and the HUD (distance, score, coins, boxes,
// fever gauge, the four item timers), turns the three on-screen controls,
// the keyboard, the mouse and touch into the player's moves, pauses through
// a message box, runs the timed item effects the run asks for, highlights
// the controls in the tutorial run, opens the revive offer, the talk box and
// the result, and leaves the run for the lobby, the ending or a retry.
//
// A run, as the screen sees it (scaled time from InitializeBattle):
//   loading      one end-of-frame wait, HUD reset, InitializeBattle
//   0.1 s        run music; 0.6 s "READY"; 2.6 s "GO!!!" (hidden 0.8 s later)
//   3 s          StartGameProcess: fever gauge shown, input moves the player
//   every frame  keys go to OnMoveAction; fever gauge eases to the run's value
//   result       PopupBattleResult: end line (--log), controls hidden, popup
//   closed       ExitBattleResult: clear event (cleared), then the next screen
//                (after --stage the game quits instead)
class GameScreen : public ScreenBase, public BattleView {
 public:
  // Fly-to targets of collected coins and boxes, world units.
  static constexpr Vec3 UI_POS_COIN = {-0.5f, 6, 0};
  static constexpr Vec3 UI_POS_BOX = {2, 6, 0};
  static constexpr float ShakeDuration = 0.6f;  // seconds of real time
  static constexpr float ShakeFrequency = 80;   // radians per second of game time
  static constexpr float ShakeAmplitude = 0.15f;
  static constexpr float ClearEventSeconds = 3;  // scaled time before leaving a cleared stage
  static constexpr const char* ReviewPref = "Review_Progress";
  static constexpr const char* ClearEventTemplate = "Char/Etc/vacuum";
  static constexpr const char* CrashFlashEffect = "Effect/screen_effect_dead";
  // The crash with reduced motion: a slow, faint red tint with no flash.
  static constexpr const char* CrashFadeEffect = "Effect/screen_effect_dead_soft";
  static constexpr const char* RunMusic = "battle_bgm2";  // started by the countdown, read while the run loads
  static constexpr const char* ReadyText = "<color=#F3D11E>READY</color>";
  static constexpr const char* GoText = "<color=#F3461E>GO!!!</color>";

  // Template fields (observers of children of the screen).
  Label* labelGold = nullptr;
  Label* labelBox = nullptr;
  Label* labelScore = nullptr;
  Label* labelDistance = nullptr;
  Label* labelMsg = nullptr;
  // Timers of power_up, shield, gold_up, magnet (indices 0 to 3); made
  // under the screen when the template has none.
  std::vector<ItemEffectData*> itemEffectData;
  std::vector<Image*> itemEffectFill;  // each timer's ring, emptied as it runs (optional)
  GameObject* goFeverGauge = nullptr;
  Image* feverSlider = nullptr;
  GameObject* feverEffect = nullptr;
  GameObject* goDashTint = nullptr;  // the warm tint over the field during a power dash (optional)
  GameObject* controlRoot = nullptr;
  std::vector<Image*> controlImage;  // 0 left, 1 down (attack), 2 right: the dir each sends
  Image* controlBGImage = nullptr;   // dims the field behind the controls during a tutorial prompt
  GameObject* pauseButtonObj = nullptr;
  AnimationCurve shakeCurve;  // amplitude over the shake's normalised duration

  int prevFeverPoint = 0;

  // Bound to the controls: dir 0 left, 1 attack, 2 right. Ignored while the
  // player is move-locked or dead, and outside a run.
  void OnMoveAction(int dir);
  // During a tutorial event only the move it asks for counts.
  void OnTutorialMoveAction(int dir);
  // The pause hold (time scale 0) and the pause box ("EXIT" leaves the
  // run, "PLAY" or the back key resume). Also the back key's action during
  // a run. Effects that end under the box leave the pause in force.
  void Pause();
  // Ends the run and starts the same stage again.
  void RetryGameResult();
  // Straight to the lobby.
  void onBack();
  void OnAndroidEscape() override;

  // BattleView
  void RefreshDistance() override;
  void RefreshTop() override;
  void SetItemEffect(ActorBase::ObjectType type, bool isOn, bool invincible) override;
  void SetFeverEffect(bool on) override;
  void ForceQuitEffect() override;
  void CameraShake(float timeScale) override;
  void ScreenFlash() override;
  void ScreenFade() override;
  void SetTutorialEvent(int eventType) override;
  void PopupBattleResult(const BattleResultData& data, bool isClearStage) override;
  bool ShowReviveOffer(std::function<void(int reply)> reply) override;
  void ShowInGameTalkBox(int eventType) override;
  bool IsTalkBoxShown() const override;

  // Leaves the run, releasing the screen's time holds (pause, slow motion,
  // shake). isEvent (a cleared stage's result was closed): the
  // clear event first. Otherwise TermiateBattle and the next screen (after
  // --stage the game quits).
  void ExitBattleResult(bool isEvent);
  bool IsPlaying() const { return m_playing; }
  bool IsPaused() const { return m_paused; }
  // Engine frames since InitializeBattle.
  int64_t RunFrames() const;

  // HUD texts.
  static std::string DistanceText(float distance);
  static std::string ScoreText(int score);
  // The control a tutorial event asks for (0 left, 1 down, 2 right), or -1.
  static int TutorialControl(int eventType);

 protected:
  Task OnLoading() override;
  void OnExit() override;
  void Update() override;

 private:
  void StartGameProcess();
  void ShowStartMsg(int type, const std::string& msg);
  Task coCountdown();
  Task coHideMsg();
  void UpdateFeverGauge();
  void OnEndItemEffect(ItemEffectData::ItemEffect effect, bool forceQuit);
  void EnsureItemWidgets();
  ItemEffectData* Widget(ItemEffectData::ItemEffect effect) const;
  void ReleaseWidget(ItemEffectData* widget);
  void PackItemWidgets();
  void ShowControls(bool on);
  void TintControls(int highlighted);
  Task coPowerUpFinish(bool forceQuit);
  Task coShake(float timeScale);
  Task coClearEvent();
  void LeaveRun();
  void ReleaseTimeHolds();
  // The run's camera for the current output size (RunView::CameraFor).
  void FitCamera();
  void PlayScreenEffect(const char* effect, bool calm = false);

  bool m_playing = false;
  bool m_paused = false;
  bool m_leaving = false;
  bool m_isClearStage = false;
  uint64_t m_runStartFrame = 0;
  Vec3 m_cameraRest = {0, 0, -10};  // the camera's position between shakes
  Vec2 m_cameraPixels;              // the output size the camera was fitted to
  std::vector<Vec2> m_timerSlots;   // the item timers' template positions, in order
  TimeHolds::Scoped m_pauseHold;
  Ref<GameObject> clearEventObj;
  TaskHandle msgTask, m_countdownTask, m_finishTask, m_shakeTask, m_clearTask;
};
