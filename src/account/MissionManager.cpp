#include "account/MissionManager.h"

#include <algorithm>
#include <set>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Log.h"
#include "ui/GlobalUtils.h"

namespace {
ServerUserData::Data& Record() { return AccountManager::Instance()->EditUserData().user_data; }

ServerUserData::Stage* SavedStage(int stage_id) {
  auto& stages = Record().stages;
  auto it = std::find_if(stages.begin(), stages.end(), [&](const auto& s) { return s.stage_id == stage_id; });
  return it == stages.end() ? nullptr : &*it;
}

ServerUserData::Mission* SavedMission(int type) {
  auto& missions = Record().missions;
  auto it = std::find_if(missions.begin(), missions.end(), [&](const auto& m) { return m.mission_type_id == type; });
  return it == missions.end() ? nullptr : &*it;
}

const missionRow* FirstRow(const std::vector<const missionRow*>& rows) {
  auto it = std::find_if(rows.begin(), rows.end(), [](const missionRow* r) { return r->parent == 0; });
  return it == rows.end() ? nullptr : *it;
}
}  // namespace

const ServerUserData::Stage& MissionManager::MissionStageData::baseData() const {
  static const ServerUserData::Stage None{};
  const ServerUserData::Stage* saved = SavedStage(stage_id);
  return saved ? *saved : None;
}
bool MissionManager::MissionStageData::IsInfinity() const { return baseRow && baseRow->child_stage_index == 0; }
int MissionManager::MissionStageData::ChildStageId() const {
  return baseRow && baseRow->child_stage_index != 0 ? child_stage_id : StageId();
}

const ServerUserData::Mission& MissionManager::MissionDataGroup::baseData() const {
  static const ServerUserData::Mission None{};
  const ServerUserData::Mission* saved = SavedMission(type);
  return saved ? *saved : None;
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

bool MissionManager::Wrap(MissionStageData& data, int stage_id) const {
  const auto* rows = TableManager::Instance()->stageGroupList.Find(stage_id);
  if (stage_id == TutorialStageIndex || !rows || rows->empty()) return false;
  data.stage_id = stage_id;
  data.baseRow = rows->front();
  data.child_stage_id = data.baseRow->child_stage_index;
  float goal = 0;
  for (const stageRow* r : *rows) goal = std::max(goal, r->distance_end);
  data.goalDistance = int(goal);
  return true;
}

void MissionManager::AddStageEntry(int stageGroup) {
  MissionStageData data;
  if (!Wrap(data, stageGroup)) return;
  if (!SavedStage(stageGroup)) Record().stages.push_back(ServerUserData::Stage{stageGroup, 0, 0});
  missionStageList.push_back(data);
}

void MissionManager::InitializeStage() {
  missionStageList.clear();
  for (const auto& [group, rows] : TableManager::Instance()->stageGroupList)
    if (group != TutorialStageIndex && !rows.empty()) AddStageEntry(group);
}

void MissionManager::LoadStageDataBySaveData() {
  missionStageList.clear();
  auto& stages = Record().stages;
  std::set<int> seen;
  for (auto it = stages.begin(); it != stages.end();) {
    MissionStageData data;
    bool repeated = !seen.insert(it->stage_id).second;
    if (!repeated && Wrap(data, it->stage_id)) {
      missionStageList.push_back(data);
      ++it;
      continue;
    }
    // Only the first entry of a stage was ever read or written, and a stage
    // the table lost cannot be played: neither holds progress to keep.
    if (repeated)
      Log::Warn("User_Data: stage ", it->stage_id, " is saved twice; the second entry is dropped");
    else
      Log::Warn("User_Data: saved stage ", it->stage_id, " is no longer a stage of the stage table; dropped");
    it = stages.erase(it);
  }
  for (const auto& [group, rows] : TableManager::Instance()->stageGroupList)
    if (group != TutorialStageIndex && !rows.empty() && !seen.count(group)) AddStageEntry(group);
}

void MissionManager::InitializeMission(int type) {
  if (Chain(type)) return;
  const auto* rows = TableManager::Instance()->missionGroupList.Find(type);
  if (!rows) return;
  const missionRow* first = FirstRow(*rows);
  if (!first) {
    Log::Warn("mission chain ", type, " has no first row (parent 0); skipped");
    return;
  }
  if (ServerUserData::Mission* saved = SavedMission(type))
    *saved = ServerUserData::Mission{type, first->id, std::string(StateName(State::ing)), 0};
  else
    Record().missions.push_back(ServerUserData::Mission{type, first->id, std::string(StateName(State::ing)), 0});
  missionList.push_back(MissionDataGroup{type, *rows, first});
}

void MissionManager::InitializeMissions() {
  missionList.clear();
  for (const missionRow& row : TableManager::Instance()->missionList.Data)
    if (row.parent == 0) InitializeMission(row.type);
}

void MissionManager::LoadMissionBySaveData() {
  missionList.clear();
  TableManager* tables = TableManager::Instance();
  auto& missions = Record().missions;
  std::set<int> seen;
  for (auto it = missions.begin(); it != missions.end();) {
    const int type = it->mission_type_id;
    const auto* rows = tables->missionGroupList.Find(type);
    const missionRow* first = rows ? FirstRow(*rows) : nullptr;
    if (!seen.insert(type).second || !first) {
      if (first)
        Log::Warn("User_Data: mission chain ", type, " is saved twice; the second entry is dropped");
      else
        Log::Warn("User_Data: saved mission chain ", type, " has no first row in the mission table; dropped");
      it = missions.erase(it);
      continue;
    }
    const missionRow* current = tables->missionList.GetRow(it->current_mission_id);
    if (!current || current->type != type) {
      Log::Warn("User_Data: saved mission ", it->current_mission_id, " is no longer a row of chain ", type,
                "; the chain restarts at mission ", first->id);
      *it = ServerUserData::Mission{type, first->id, std::string(StateName(State::ing)), 0};
      current = first;
    }
    missionList.push_back(MissionDataGroup{type, *rows, current});
    ++it;
  }
  for (const missionRow& row : tables->missionList.Data)
    if (row.parent == 0 && !seen.count(row.type)) {
      seen.insert(row.type);
      InitializeMission(row.type);
    }
}

bool MissionManager::SetStageDistance(int stage_id, int dist) {
  for (MissionStageData& data : missionStageList) {
    if (data.CurrentStageId() != stage_id || data.CurDistance() >= dist) continue;
    if (ServerUserData::Stage* saved = SavedStage(data.stage_id)) saved->cur_dist = ServerUserData::ClampCounter(dist);
    if (dist >= data.goalDistance) return true;
  }
  return false;
}

bool MissionManager::SetStageHighScore(int stage_id, int score) {
  for (MissionStageData& data : missionStageList)
    if (data.CurrentStageId() == stage_id && score > data.HighScore())
      if (ServerUserData::Stage* saved = SavedStage(data.stage_id)) saved->score = ServerUserData::ClampCounter(score);
  return false;
}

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
  if (it == missionList.end()) return;
  ServerUserData::Mission* saved = SavedMission(it->type);
  if (!saved) return;
  saved->count = ServerUserData::ClampCounter(int64_t(saved->count) + count);
  if (saved->count < it->currentBaseData->count) return;
  saved->state = StateName(State::reward);
  if (!isOverCount) saved->count = it->currentBaseData->count;
}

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
  auto it = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type && g.MissionState() == State::reward;
  });
  if (it != missionList.end()) {
    TableManager* tables = TableManager::Instance();
    int itemId = GlobalUtils::GetItemIdByGameItemGroup(it->currentBaseData->reward_group);
    if (const itemRow* item = tables->itemList.GetRow(itemId))
      AccountManager::Instance()->AddToken(item->type, item->value1);
    else
      Log::Warn("mission ", it->currentBaseData->id, ": reward group ", it->currentBaseData->reward_group,
                " gave no item; nothing paid");
    SetNextMission(type);
  }
  AccountManager::Instance()->LocalSaveData();
}

void MissionManager::SetNextMission(int type) {
  MissionDataGroup* chain = Chain(type);
  if (!chain) return;
  ServerUserData::Mission* saved = SavedMission(chain->type);
  if (!saved) return;
  const int currentId = chain->currentBaseData->id;
  auto next = std::find_if(chain->baseList.begin(), chain->baseList.end(),
                           [&](const missionRow* r) { return r->parent == currentId; });
  if (next == chain->baseList.end()) {
    saved->state = StateName(State::done);
    return;
  }
  chain->currentBaseData = *next;
  saved->current_mission_id = (*next)->id;
  saved->state = StateName(saved->count < (*next)->count ? State::ing : State::reward);
}

bool MissionManager::CheckAvailableReward() const {
  return std::any_of(missionList.begin(), missionList.end(),
                     [](const MissionDataGroup& g) { return g.MissionState() == State::reward; });
}

bool MissionManager::IsClearEndingStage() const {
  auto it = std::find_if(missionStageList.begin(), missionStageList.end(),
                         [](const MissionStageData& d) { return d.baseRow->event_type == EndingEventType; });
  return it != missionStageList.end() && it->IsClear();
}
