#pragma once

#include <string_view>
#include <vector>

#include "account/ServerUserData.h"
#include "core/SetUpSingleton.h"

struct missionRow;
struct stageRow;

// Stage progress and the mission chains. Both live inside the save record
// (AccountManager); the entries here name theirs by id (stage group, chain
// type) and change it through the account's typed operations, so every
// change is in the record at the next save. The lists are rebuilt from the
// record whenever the account replaces it. The run and the lobby report
// events to it; the account's run settlement stores stage results.
// Set up with the account (AccountManager::SetUp); main thread only.
class MissionManager : public SetUpSingleton<MissionManager> {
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

  // One stage group's progress, saved under `stageId` in user_data.stages.
  struct MissionStageData {
    int stageId = 0;
    const stageRow* baseRow = nullptr;  // first row of the group
    int child_stage_id = 0;
    int goalDistance = 0;  // greatest distance_end of the group, truncated

    // The saved entry (a zeroed one when the record no longer has it).
    const ServerUserData::Stage& baseData() const;
    int StageId() const { return stageId; }
    int CurDistance() const { return baseData().cur_dist; }
    int HighScore() const { return baseData().score; }
    int GoalDistance() const { return goalDistance; }
    bool IsClear() const { return CurDistance() >= goalDistance; }
    bool IsInfinity() const;
    int ChildStageId() const;
    // The id a run of this entry is played and reported under.
    int CurrentStageId() const { return IsClear() ? ChildStageId() : StageId(); }
  };

  // One mission chain, saved under `typeId` in user_data.missions.
  struct MissionDataGroup {
    int typeId = 0;
    std::vector<const missionRow*> baseList;  // every row of the chain's type
    const missionRow* currentBaseData = nullptr;

    // The saved chain (a new one when the record no longer has it).
    const ServerUserData::Mission& baseData() const;
    int Count() const { return baseData().count; }
    State MissionState() const;
    const missionRow* Base() const { return currentBaseData; }
  };

  static std::string_view StateName(State state);

  // Rebuilds the stage list: the saved stages, in record order, then a
  // zeroed entry (added to the record) for every stage group but the
  // tutorial's that the record lacks. Run by the account's rebuild.
  void LoadStageDataBySaveData();
  // Rebuilds the mission chains: the saved ones, then the chains of the
  // mission table's root rows (table order) that the record lacks, started
  // at their first row. Run by the account's rebuild.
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
  // Starts the chain of `type` at its first row (parent 0) in the record.
  void InitializeMission(int type);
  bool Wrap(MissionStageData& data, int stageId);

  std::vector<MissionStageData> missionStageList;
  std::vector<MissionDataGroup> missionList;
};
