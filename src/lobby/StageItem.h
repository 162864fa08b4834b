#pragma once

#include <functional>
#include <vector>

#include "account/MissionManager.h"
#include "platform/Component.h"

class GameObject;
class Label;

// One row of the lobby's stage list: the stage's name, its best distance
// against the goal (or its best score once cleared or endless), a lock
// while its unlock stage is not cleared, and a clear mark. Only presents:
// a tap reports the stage id to the lobby, which starts the run.
class StageItem : public Component {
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

  // Fills the row from `stage`; `list` is the whole stage list (for the
  // unlock stage's state). `cb` gets the stage id on a tap.
  void Set(const MissionManager::MissionStageData& stage, const std::vector<MissionManager::MissionStageData>& list,
           std::function<void(int)> cb);
  void OnClick();
  int StageId() const { return stageId; }
  bool Locked() const;
  // Cleared when it was filled (an endless stage counts as never cleared).
  bool Cleared() const { return cleared; }

  // The stage's display name: its stage reward row's name, else "STAGE <id>".
  static std::string StageName(int stageId);

 private:
  int stageId = 0;
  bool cleared = false;
  std::function<void(int)> callback;
};
