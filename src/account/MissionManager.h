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
  // The stage whose clear ends the story, and the stages shown after it.
  static constexpr int EndingEventType = 1000;
  static constexpr int AfterEndingEventType = 2000;

  // One stage group's progress, saved under `stageId` in user_data.stages.
  struct MissionStageData {
    int stageId = 0;
    const stageRow* baseRow = nullptr;  // first row of the group; never null in the list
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
    std::vector<const missionRow*> baseList;  // every row of the chain's type, table order
    const missionRow* currentBaseData = nullptr;  // never null in the list

    // The saved chain (a new one when the record no longer has it).
    const ServerUserData::Mission& baseData() const;
    int Count() const { return baseData().count; }
    State MissionState() const;
    const missionRow* Base() const { return currentBaseData; }
    // The first row of the chain whose param1 is `p`, or null.
    const missionRow* HasParam1(int p) const;
  };

  static std::string_view StateName(State state);
  // "reward", "ing", "done"; any other text reads as ing.
  static State ParseState(std::string_view text);

  // Rebuilds the stage list: the saved stages, in record order, then a
  // zeroed entry (added to the record) for every stage group but the
  // tutorial's that the record lacks. A saved stage that is no longer a
  // stage group is dropped from the record, logged. Run by the account's
  // rebuild.
  void LoadStageDataBySaveData();
  // Rebuilds the mission chains: the saved ones, then the chains of the
  // mission table's root rows (table order) that the record lacks, started
  // at their first row. A saved current_mission_id that is no longer a row
  // of its chain restarts the chain at its first row; a saved chain whose
  // type has no first row is dropped from the record. Each logged. Run by
  // the account's rebuild.
  void LoadMissionBySaveData();

  // Stores a better distance on every entry played under `stageIndex`; true
  // when it reaches that entry's goal.
  bool SetStageDistance(int stageIndex, int distance);
  // Stores a better score on every entry played under `stageIndex`; false.
  bool SetStageHighScore(int stageIndex, int score);
  // Adds `count` to the first open chain of `type`; at its row's target the
  // chain waits for its reward (with `isOverCount` false, the counter stops there).
  void ExecuteMission(int type, int count, bool isOverCount);
  // Stage-clear form: counts only the first clear of stage `checkParam1`,
  // for a chain that names that stage.
  void ExecuteMission(int type, int checkParam1, int count, bool isOverCount);
  // Pays the waiting reward of the chain of `type` (one item drawn from the
  // row's reward group) and moves the chain on; saves in every case.
  void GetReward(int type);
  // Moves the chain of `type` to its next row: "ing" or, when the counter is
  // already there, "reward"; "done" without a next row.
  void SetNextMission(int type);
  // True when any chain waits for its reward.
  bool CheckAvailableReward() const;
  // True when the first stage whose row has event type 1000 is cleared.
  bool IsClearEndingStage() const;

  const std::vector<MissionStageData>& MissionStageList() const { return missionStageList; }
  const std::vector<MissionDataGroup>& MissionDataList() const { return missionList; }
  // The chain whose current row has `type`, or null.
  const MissionDataGroup* FindChain(int type) const;

 private:
  // Starts the chain of `type` at its first row (parent 0) in the record; a
  // type without such a row is skipped, logged.
  void InitializeMission(int type);
  bool Wrap(MissionStageData& data, int stageId) const;
  MissionDataGroup* Chain(int type);

  std::vector<MissionStageData> missionStageList;
  std::vector<MissionDataGroup> missionList;
};
