#pragma once

#include <vector>

#include "account/MissionManager.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/ScreenBase.h"

class GameObject;
class Label;
class LobbyBoxes;
class RectTransform;
class StateToggle;
class StageItem;

// The screen between runs: the top bar (best score, score multiplier,
// coins), the play button and the stage list with its three difficulty tabs.
// A tap on a stage row starts a run of it (of its child stage once it is
// cleared). The chosen tab is kept in "Stage_Diff" across launches.
//
// Frame by frame after a stage row is tapped (coStartStage, scaled time):
//   t = 0     the list closes, the main menu hides, "UI_all_gamestart" plays
//   t = 2.5 s the background shadow hides
//   t = 3.0 s every popup hides and the game screen is asked for
// The task belongs to the screen object and stops if the screen is left.
class LobbyScreen : public ScreenBase {
 public:
  enum class Difficulty : int { HARD = 0, NORMAL = 1, Infinity = 2 };
  static constexpr const char* PrefStageDiff = "Stage_Diff";
  static constexpr const char* StageItemPath = "UI/Prefab/StageItem";
  static constexpr float StageRowPitch = 176;

  Label* labelScore = nullptr;
  Label* labelScoreScale = nullptr;
  Label* labelCoin = nullptr;
  GameObject* mainMenuRoot = nullptr;
  GameObject* goStageRoot = nullptr;  // the stage list panel
  GameObject* bgShadow = nullptr;
  GameObject* goMissionBadge = nullptr;  // shown while a mission reward waits
  RectTransform* stageContent = nullptr;
  std::vector<StateToggle*> tabToggles;  // by Difficulty; look 0 on, 1 off
  std::vector<Label*> tabLabels;         // by Difficulty

  int stageDifficulty = int(Difficulty::NORMAL);

  Task OnLoading() override;
  void OnEnter() override;
  void OnExit() override;
  // Main menu: closes the stage list if open, else asks whether to quit.
  void OnAndroidEscape() override;

  // The play button: opens the stage list on the stored tab.
  void GameStart();
  // A difficulty tab (its index as the argument): selects, stores, rebuilds.
  void OnSelectTab(int difficulty);
  void OnCloseStage();
  void OnClickStage(int stageId);
  // The top bar's buttons: the mission list (rewards are paid from it) and the settings.
  void OnMissionSelected();
  void OnGetMissionReward(int type);
  void OnSetting();
  void RefreshTop();
  void RefreshStage(bool isOn);

  // Lucky boxes and advertisement boxes (the work is LobbyBoxes'):
  // a touch on the character counts towards the next lucky box.
  void OnTouchPlayer();
  // A box pays: reward type 1 (touch box) or 2 (after an advertisement).
  void OnGetLuckyBox(int type, GameObject* go);
  // A tapped advertisement box opens the gift popup before its advertisement.
  void RunAds(int type, GameObject* go);
  void ReturnPopupItem(GameObject* go);
  // Whether world point `world` lies on the character (main menu).
  bool TouchesPlayer(Vec3 world) const;
  LobbyBoxes* Boxes() const;
  // The part of the world that a touch on the character covers in the
  // main menu (it stands at (0, -2.4), feet, scale 0.68).
  static constexpr Rect PlayerTouchArea = {-1.0f, -2.5f, 2.0f, 2.4f};

  bool StageListOpen() const;
  bool Starting() const { return m_starting; }
  // The rows currently shown, top first.
  std::vector<StageItem*> StageRows() const;

  // Which stages a tab lists, in display order. Endless tab: endless stages by
  // difficulty, highest first. Other tabs: that difficulty's stages, cleared
  // first once anything at all is cleared, else by row id. Event stages
  // (event_type 2000) only once the ending stage is cleared.
  static std::vector<const MissionManager::MissionStageData*> StageOrder(
      const std::vector<MissionManager::MissionStageData>& list, int difficulty, bool endingCleared);

 private:
  Task coStartStage();
  void ReturnStageRows();

  std::vector<Ref<GameObject>> goStageItemPool;
  TaskHandle m_startTask;
  bool m_starting = false;
};
