#pragma once

#include <functional>
#include <vector>

#include "account/MissionManager.h"
#include "lobby/LobbyServiceUser.h"
#include "platform/Component.h"

class GameObject;
class Label;
class StateToggle;

// One row of the lobby's stage list: the stage's name and title style (by
// its map), its best distance against the goal (or its best score once
// cleared or endless), a lock while its unlock stage is not cleared, a
// clear mark, the gems the stage can drop, and the reward of the
// stage-clear mission that names it (with a check mark once that mission
// has passed it). Only presents: a tap reports the stage id to the lobby,
// which starts the run.
class StageItem : public Component, public LobbyServiceUser {
 public:
  Label* labelText = nullptr;      // stage name
  Label* labelGoalText = nullptr;  // "best/goal m" while not cleared
  GameObject* goGoalRoot = nullptr;
  Label* labelScoreText = nullptr;  // best score once cleared, and for endless stages
  GameObject* goScoreRoot = nullptr;
  GameObject* lockObj = nullptr;
  Label* labelLock = nullptr;
  std::vector<GameObject*> goBG;             // by the row's difficulty: 0 HARD, 1 NORMAL, 2 and up endless
  std::vector<GameObject*> goClearTextObj;  // by difficulty, shown once cleared
  GameObject* goInfinityFlag = nullptr;
  StateToggle* titleLabel = nullptr;        // title style: 0 first map, 1 second map, 2 any other
  std::vector<GameObject*> goCheckObj;      // by difficulty: the stage-clear mission has passed this stage
  std::vector<GameObject*> goInfinity;      // shown for stages that are not endless
  GameObject* goEventFlag = nullptr;        // the row's stage_flag is 1
  std::vector<StateToggle*> rewardGem;      // one per reward slot, by token index
  StateToggle* rewardToggle = nullptr;      // the stage-clear mission's reward, by token index
  Label* labelItemCount = nullptr;          // "x" and that reward's amount
  GameObject* rewardButton = nullptr;

  // Fills the row from `stage`; `list` is the whole stage list (for the
  // unlock stage's state). `cb` gets the stage id on a tap.
  void Set(const MissionManager::MissionStageData& stage, const std::vector<MissionManager::MissionStageData>& list,
           std::function<void(int)> cb);
  void OnClick();
  // Bound to the reward button; the reward is paid from the mission list.
  void OnGetReward() {}
  int StageId() const { return stageId; }
  bool Locked() const;
  // Cleared when it was filled (an endless stage counts as never cleared).
  bool Cleared() const { return cleared; }

  // The stage's display name: its stage reward row's name (translated when
  // the name is a key of the text table), else "STAGE <id>".
  static std::string StageName(int stageId);
  // 0 for "Map/BattleMap01", 1 for "Map/BattleMap02", 2 for anything else
  // (no stage reward row included).
  static int TitleStyle(int stageId);
  // The token index shown in each reward slot, -1 for an empty slot.
  std::vector<int> RewardSlots() const;
  // The check mark of any difficulty is shown.
  bool Checked() const;

 private:
  void SetRewardGems();
  void SetMissionReward(int difficulty);

  int stageId = 0;
  bool cleared = false;
  std::function<void(int)> callback;
};
