/*
 * Turns run and lobby events into changes of the save record and works out stage and mission state
 * from it. List entries hold ids and pointers to table rows; progress is looked up in the
 * account's record at each read, so a stored change shows at once. The two load methods must run
 * first, with the tables loaded, since the other methods search the lists they fill. A mission
 * event raises a chain's counter until its state is reward; GetReward then pays and SetNextMission
 * picks the following row.
 */
#include "account/MissionManager.h"

#include <algorithm>
#include <set>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Log.h"
#include "ui/GlobalUtils.h"

namespace {
const missionRow* FirstRow(const std::vector<const missionRow*>& rows) {
  auto it = std::find_if(rows.begin(), rows.end(), [](const missionRow* r) { return r->parent == 0; });
  return it == rows.end() ? nullptr : *it;
}

ServerUserData::Mission Started(int type, const missionRow& first) {
  return ServerUserData::Mission{type, first.id, std::string(MissionManager::StateName(MissionManager::State::ing)), 0};
}
}  // namespace

// Searches the record by id at every call instead of keeping a pointer, because the record's lists
// get edited and replaced. The static entry lets the method return a reference even without an
// account or a saved stage.
const ServerUserData::Stage& MissionManager::MissionStageData::baseData() const {
  static const ServerUserData::Stage none;
  const AccountManager* account = AccountManager::Instance();
  const ServerUserData::Stage* saved = account ? account->FindStage(stageId) : nullptr;
  return saved ? *saved : none;
}
bool MissionManager::MissionStageData::IsInfinity() const { return baseRow && baseRow->child_stage_index == 0; }
// For group 12 with child index 40 and goal 500, a run is reported under 12 while the saved
// distance is below 500 and under 40 from 500 on. With child index 0 the group keeps its own id
// after the clear.
int MissionManager::MissionStageData::ChildStageId() const {
  return baseRow && baseRow->child_stage_index != 0 ? child_stage_id : StageId();
}

const ServerUserData::Mission& MissionManager::MissionDataGroup::baseData() const {
  static const ServerUserData::Mission none;
  const AccountManager* account = AccountManager::Instance();
  const ServerUserData::Mission* saved = account ? account->FindMission(typeId) : nullptr;
  return saved ? *saved : none;
}
MissionManager::State MissionManager::MissionDataGroup::MissionState() const { return ParseState(baseData().state); }
const missionRow* MissionManager::MissionDataGroup::HasParam1(int p) const {
  auto it = std::find_if(baseList.begin(), baseList.end(), [&](const missionRow* r) { return r->param1 == p; });
  return it == baseList.end() ? nullptr : *it;
}

std::string_view MissionManager::StateName(State state) {
  switch (state) {
    case State::reward:
      return "reward";
    case State::done:
      return "done";
    default:
      return "ing";
  }
}

MissionManager::State MissionManager::ParseState(std::string_view text) {
  if (text == "reward") return State::reward;
  if (text == "done") return State::done;
  return State::ing;
}

// Fills data only after the checks, so a false return leaves it untouched. The tutorial group, an
// unknown id and an empty group are refused.
bool MissionManager::Wrap(MissionStageData& data, int stageId) const {
  const auto* rows = TableManager::Instance()->stageGroupList.Find(stageId);
  if (stageId == TutorialStageIndex || !rows || rows->empty()) return false;
  data.stageId = stageId;
  data.baseRow = rows->front();
  data.child_stage_id = data.baseRow->child_stage_index;
  // Rows ending at 300, 800.5 and 600 give a goal of 800, whatever their order.
  float goal = 0;
  for (const stageRow* r : *rows) goal = std::max(goal, r->distance_end);
  data.goalDistance = int(goal);
  return true;
}

void MissionManager::LoadStageDataBySaveData() {
  missionStageList.clear();
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  std::vector<int> gone;
  for (const ServerUserData::Stage& saved : account->UserData().user_data.stages) {
    MissionStageData data;
    if (Wrap(data, saved.stage_id))
      missionStageList.push_back(data);
    else
      gone.push_back(saved.stage_id);
  }
  // A stage the table lost cannot be played or shown; its entry would only
  // be carried along (and logged) at every launch.
  for (int stageId : gone) {
    Log::Warn("User_Data: saved stage ", stageId, " is no longer a stage of the stage table; dropped");
    account->RemoveStage(stageId);
  }
  for (const auto& [group, rows] : TableManager::Instance()->stageGroupList) {
    if (group == TutorialStageIndex || rows.empty() || account->FindStage(group)) continue;
    account->AddStage(group);
    MissionStageData data;
    if (Wrap(data, group)) missionStageList.push_back(data);
  }
}

void MissionManager::InitializeMission(int type) {
  const auto* rows = TableManager::Instance()->missionGroupList.Find(type);
  AccountManager* account = AccountManager::Instance();
  if (!rows || !account) return;
  const missionRow* first = FirstRow(*rows);
  if (!first) {
    Log::Warn("mission chain ", type, " has no first row (parent 0); skipped");
    return;
  }
  // The list entry carries no state or count of its own, so the chain has to be in the record as
  // well.
  account->SetMission(Started(type, *first));
  missionList.push_back(MissionDataGroup{type, *rows, first});
}

void MissionManager::LoadMissionBySaveData() {
  missionList.clear();
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  TableManager* tables = TableManager::Instance();
  std::vector<int> gone;
  std::vector<ServerUserData::Mission> restarted;
  for (const ServerUserData::Mission& saved : account->UserData().user_data.missions) {
    const int type = saved.mission_type_id;
    const auto* rows = tables->missionGroupList.Find(type);
    const missionRow* first = rows ? FirstRow(*rows) : nullptr;
    if (!first) {
      gone.push_back(type);
      continue;
    }
    const missionRow* current = tables->missionList.GetRow(saved.current_mission_id);
    // An id that still exists but now belongs to another type counts as lost too; otherwise the
    // chain would take its target and reward from a foreign row.
    if (!current || current->type != type) {
      Log::Warn("User_Data: saved mission ", saved.current_mission_id, " is no longer a row of chain ", type,
                "; the chain restarts at mission ", first->id);
      restarted.push_back(Started(type, *first));
      current = first;
    }
    missionList.push_back(MissionDataGroup{type, *rows, current});
  }
  // Changed after the walk: the operations edit the list being walked.
  for (int type : gone) {
    Log::Warn("User_Data: saved mission chain ", type, " has no first row in the mission table; dropped");
    account->RemoveMission(type);
  }
  for (const ServerUserData::Mission& m : restarted) account->SetMission(m);
  for (const missionRow& row : tables->missionList.Data) {
    // The record check skips the chains handled above, and also a second root of one type, since
    // the first one has just put the chain into the record.
    if (row.parent != 0 || account->FindMission(row.type)) continue;
    InitializeMission(row.type);
  }
}

// An equal or shorter distance is skipped and cannot give true. With goal 500 and 300 saved, 450
// is stored and gives false, while 520 is stored and gives true; a longer distance on an already
// cleared stage gives true again.
bool MissionManager::SetStageDistance(int stageIndex, int distance) {
  for (MissionStageData& data : missionStageList) {
    if (data.CurrentStageId() != stageIndex || data.CurDistance() >= distance) continue;
    if (AccountManager* account = AccountManager::Instance()) account->SetStageDistance(data.stageId, distance);
    if (distance >= data.goalDistance) return true;
  }
  return false;
}

// Matches on CurrentStageId, which switches to the child stage, if there is one, as soon as a
// clearing distance is stored. For a run that clears such a stage the score has to go in before
// the distance, or it no longer finds the entry under the same id.
bool MissionManager::SetStageHighScore(int stageIndex, int score) {
  for (MissionStageData& data : missionStageList)
    if (data.CurrentStageId() == stageIndex && score > data.HighScore())
      if (AccountManager* account = AccountManager::Instance()) account->SetStageScore(data.stageId, score);
  return false;
}

// The pointer leads into missionList and is good only until that list grows or is rebuilt.
MissionManager::MissionDataGroup* MissionManager::Chain(int type) {
  auto it = std::find_if(missionList.begin(), missionList.end(),
                         [&](const MissionDataGroup& g) { return g.currentBaseData->type == type; });
  return it == missionList.end() ? nullptr : &*it;
}

const MissionManager::MissionDataGroup* MissionManager::FindChain(int type) const {
  return const_cast<MissionManager*>(this)->Chain(type);
}

void MissionManager::ExecuteMission(int type, int count, bool isOverCount) {
  auto it = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type && g.MissionState() != State::done;
  });
  AccountManager* account = AccountManager::Instance();
  if (it == missionList.end() || !account) return;
  ServerUserData::Mission saved = it->baseData();
  // baseData may have given the blank entry, so the type is set again to name the right chain for
  // SetMission.
  saved.mission_type_id = it->typeId;
  // Added in 64 bits and clamped, so a large count cannot overflow. With target 5 and counter 4,
  // adding 3 stores 5 when isOverCount is false and 7 when it is true; the surplus then counts
  // towards the next row.
  saved.count = ServerUserData::ClampCounter(int64_t(saved.count) + count);
  if (saved.count >= it->currentBaseData->count) {
    saved.state = StateName(State::reward);
    if (!isOverCount) saved.count = it->currentBaseData->count;
  }
  account->SetMission(saved);
}

// checkParam1 is compared with the stage group's own id, not with the child id a cleared entry is
// played under. A stage without a list entry counts nothing.
void MissionManager::ExecuteMission(int type, int checkParam1, int count, bool isOverCount) {
  auto chain = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type && g.HasParam1(checkParam1);
  });
  auto stage = std::find_if(missionStageList.begin(), missionStageList.end(),
                            [&](const MissionStageData& d) { return d.StageId() == checkParam1; });
  // Counted before the result stores the new distance: only a first clear counts.
  if (chain != missionList.end() && stage != missionStageList.end() && !stage->IsClear())
    ExecuteMission(type, count, isOverCount);
}

void MissionManager::GetReward(int type) {
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  auto it = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type && g.MissionState() == State::reward;
  });
  if (it != missionList.end()) {
    const missionRow* row = it->currentBaseData;
    int itemId = GlobalUtils::GetItemIdByGameItemGroup(row->reward_group);
    if (const itemRow* item = TableManager::Instance()->itemList.GetRow(itemId))
      account->AddToken(item->type, item->value1);
    else
      Log::Warn("mission ", row->id, ": reward group ", row->reward_group, " gave no item; nothing paid");
    SetNextMission(type);
  }
  account->LocalSaveData();
}

// The counter is carried over, not reset, so targets along a chain are totals. With counter 7, a
// next row asking for 5 is a reward at once, and one asking for 10 continues as ing.
void MissionManager::SetNextMission(int type) {
  MissionDataGroup* chain = Chain(type);
  AccountManager* account = AccountManager::Instance();
  if (!chain || !account) return;
  ServerUserData::Mission saved = chain->baseData();
  saved.mission_type_id = chain->typeId;
  const int currentId = chain->currentBaseData->id;
  auto next = std::find_if(chain->baseList.begin(), chain->baseList.end(),
                           [&](const missionRow* r) { return r->parent == currentId; });
  if (next == chain->baseList.end()) {
    // The current row and its saved id stay on the last mission, so the next load still finds the
    // chain's row.
    saved.state = StateName(State::done);
  } else {
    chain->currentBaseData = *next;
    saved.current_mission_id = (*next)->id;
    saved.state = StateName(saved.count < (*next)->count ? State::ing : State::reward);
  }
  account->SetMission(saved);
}

bool MissionManager::CheckAvailableReward() const {
  return std::any_of(missionList.begin(), missionList.end(),
                     [](const MissionDataGroup& g) { return g.MissionState() == State::reward; });
}

bool MissionManager::IsClearEndingStage() const {
  // Only the first such stage in list order decides; baseRow needs no null test because Wrap set
  // it for every listed entry.
  auto it = std::find_if(missionStageList.begin(), missionStageList.end(),
                         [](const MissionStageData& d) { return d.baseRow->event_type == EndingEventType; });
  return it != missionStageList.end() && it->IsClear();
}
