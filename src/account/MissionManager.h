#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "account/ServerUserData.h"
#include "core/MonoSingleton.h"

struct missionRow;
struct stageRow;

// Stage progress and the mission chains. Both live inside the save record
// (AccountManager); the entries here point into it, so every change is in
// the record at the next save. The run and the lobby report events to it,
// the result popup stores stage results. Main thread only.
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
  enum class State { reward = 0, ing = 1, done = 2 };

  // The tutorial run's stage group never gets a stage entry.
  static constexpr int TutorialStageIndex = 1;

  // One stage group's progress; `index` is its place in user_data.stages.
  struct MissionStageData {
    size_t index = 0;
    const stageRow* baseRow = nullptr;  // first row of the group
    int child_stage_id = 0;
    int goalDistance = 0;  // greatest distance_end of the group, truncated

    const ServerUserData::Stage& baseData() const;
    ServerUserData::Stage& baseData();
    int StageId() const { return baseData().stage_id; }
    int CurDistance() const { return baseData().cur_dist; }
    int HighScore() const { return baseData().score; }
    int GoalDistance() const { return goalDistance; }
    bool IsClear() const { return CurDistance() >= goalDistance; }
    bool IsInfinity() const;
    int ChildStageId() const;
    // The id a run of this entry is played and reported under.
    int CurrentStageId() const { return IsClear() ? ChildStageId() : StageId(); }
  };

  // One mission chain; `index` is its place in user_data.missions.
  struct MissionDataGroup {
    size_t index = 0;
    std::vector<const missionRow*> baseList;  // every row of the chain's type
    const missionRow* currentBaseData = nullptr;

    const ServerUserData::Mission& baseData() const;
    ServerUserData::Mission& baseData();
    int Count() const { return baseData().count; }
    State MissionState() const;
    const missionRow* Base() const { return currentBaseData; }
  };

  static std::string_view StateName(State state);

  // A zeroed entry for every stage group but the tutorial's, added to the record.
  void InitializeStage();
  // Wraps the saved stages and adds zeroed entries for new stage groups.
  void LoadStageDataBySaveData();
  // Starts the chain of `type` at its first row (parent 0).
  void InitializeMission(int type);
  // Starts every chain of the mission table, in table order.
  void InitializeMissions();
  // Wraps the saved chains and starts the chains of types not saved yet.
  void LoadMissionBySaveData();

  // Stores a better distance on every entry played under `stageIndex`; true
  // when it reaches that entry's goal.
  bool SetStageDistance(int stageIndex, int distance);
  // Stores a better score on every entry played under `stageIndex`; false.
  bool SetStageHighScore(int stageIndex, int score);
  // Adds `count` to the first open chain of `type`.
  void ExecuteMission(int type, int count, bool isOverCount);
  // Stage-clear form: counts only the first clear of stage `checkParam1`.
  void ExecuteMission(int type, int checkParam1, int count, bool isOverCount);

  const std::vector<MissionStageData>& MissionStageList() const { return missionStageList; }
  const std::vector<MissionDataGroup>& MissionDataList() const { return missionList; }

 private:
  void AddStageEntry(int stageGroup);
  bool Wrap(MissionStageData& data, size_t index);

  std::vector<MissionStageData> missionStageList;
  std::vector<MissionDataGroup> missionList;
};
