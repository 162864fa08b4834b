#pragma once

#include "core/MonoSingleton.h"

// Stage progress and the mission chains; the run and the lobby report
// events to it, the result popup stores stage results.
class MissionManager : public MonoSingleton<MissionManager> {
 public:
  enum class MissionType {
    hard_stage_clear = 0,
    retry = 1,
    housing_lv = 2,
    costume_count = 3,
    perfect_count = 4,
    normal_stage_clear = 5,
  };

  // Adds `count` to the first open chain of `type`.
  void ExecuteMission(int type, int count, bool isOverCount);
  // Stage-clear form: counts only the first clear of stage `checkParam1`.
  void ExecuteMission(int type, int checkParam1, int count, bool isOverCount);
  void SetStageDistance(int stageIndex, int distance);
  void SetStageHighScore(int stageIndex, int score);
};
