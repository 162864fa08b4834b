#include "account/MissionManager.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Log.h"

namespace {
ServerUserData::Data& Record() { return AccountManager::Instance()->EditUserData().user_data; }
}  // namespace

const ServerUserData::Stage& MissionManager::MissionStageData::baseData() const { return Record().stages[index]; }
ServerUserData::Stage& MissionManager::MissionStageData::baseData() { return Record().stages[index]; }
bool MissionManager::MissionStageData::IsInfinity() const { return baseRow && baseRow->child_stage_index == 0; }
int MissionManager::MissionStageData::ChildStageId() const {
  return baseRow && baseRow->child_stage_index != 0 ? child_stage_id : StageId();
}

const ServerUserData::Mission& MissionManager::MissionDataGroup::baseData() const { return Record().missions[index]; }
ServerUserData::Mission& MissionManager::MissionDataGroup::baseData() { return Record().missions[index]; }

MissionManager::State MissionManager::MissionDataGroup::MissionState() const {
  const std::string& s = baseData().state;
  if (s == "reward") return State::reward;
  if (s == "done") return State::done;
  return State::ing;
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

bool MissionManager::Wrap(MissionStageData& data, size_t index) {
  const auto* rows = TableManager::Instance()->stageGroupList.Find(Record().stages[index].stage_id);
  if (!rows || rows->empty()) return false;
  data.index = index;
  data.baseRow = rows->front();
  data.child_stage_id = data.baseRow->child_stage_index;
  float goal = 0;
  for (const stageRow* r : *rows) goal = std::max(goal, r->distance_end);
  data.goalDistance = int(goal);
  return true;
}

void MissionManager::AddStageEntry(int stageGroup) {
  ServerUserData::Data& record = Record();
  record.stages.push_back(ServerUserData::Stage{stageGroup, 0, 0});
  MissionStageData data;
  if (Wrap(data, record.stages.size() - 1)) missionStageList.push_back(data);
}

void MissionManager::InitializeStage() {
  for (const auto& [group, rows] : TableManager::Instance()->stageGroupList)
    if (group != TutorialStageIndex && !rows.empty()) AddStageEntry(group);
}

void MissionManager::LoadStageDataBySaveData() {
  missionStageList.clear();
  ServerUserData::Data& record = Record();
  for (size_t i = 0; i < record.stages.size(); ++i) {
    MissionStageData data;
    if (Wrap(data, i))
      missionStageList.push_back(data);
    else  // kept in the record (a later table may know it again), not shown
      Log::Warn("saved stage ", record.stages[i].stage_id, " is not a stage of the stage table; ignored");
  }
  for (const auto& [group, rows] : TableManager::Instance()->stageGroupList) {
    if (group == TutorialStageIndex || rows.empty()) continue;
    bool known = std::any_of(missionStageList.begin(), missionStageList.end(),
                             [stage = group](const MissionStageData& d) { return d.baseRow->stage_index == stage; });
    if (!known) AddStageEntry(group);
  }
}

void MissionManager::InitializeMission(int type) {
  const auto* rows = TableManager::Instance()->missionGroupList.Find(type);
  if (!rows) return;
  auto first = std::find_if(rows->begin(), rows->end(), [](const missionRow* r) { return r->parent == 0; });
  if (first == rows->end()) {
    Log::Warn("mission chain ", type, " has no first row (parent 0); not started");
    return;
  }
  ServerUserData::Data& record = Record();
  record.missions.push_back(ServerUserData::Mission{type, (*first)->id, std::string(StateName(State::ing)), 0});
  missionList.push_back(MissionDataGroup{record.missions.size() - 1, *rows, *first});
}

void MissionManager::InitializeMissions() {
  for (const missionRow& row : TableManager::Instance()->missionList.Data)
    if (row.parent == 0) InitializeMission(row.type);
}

void MissionManager::LoadMissionBySaveData() {
  missionList.clear();
  ServerUserData::Data& record = Record();
  TableManager* tables = TableManager::Instance();
  for (size_t i = 0; i < record.missions.size(); ++i) {
    const ServerUserData::Mission& saved = record.missions[i];
    const auto* rows = tables->missionGroupList.Find(saved.mission_type_id);
    const missionRow* current = tables->missionList.GetRow(saved.current_mission_id);
    if (!rows || !current) {
      Log::Warn("saved mission ", saved.current_mission_id, " of chain ", saved.mission_type_id,
                " is not in the mission table; ignored");
      continue;
    }
    missionList.push_back(MissionDataGroup{i, *rows, current});
  }
  for (const missionRow& row : tables->missionList.Data) {
    if (row.parent != 0) continue;
    bool known = std::any_of(missionList.begin(), missionList.end(),
                             [&](const MissionDataGroup& g) { return g.currentBaseData->type == row.type; });
    if (!known) InitializeMission(row.type);
  }
}

bool MissionManager::SetStageDistance(int stageIndex, int distance) {
  for (MissionStageData& data : missionStageList) {
    if (data.CurrentStageId() != stageIndex || data.CurDistance() >= distance) continue;
    data.baseData().cur_dist = ServerUserData::ClampCounter(distance);
    if (distance >= data.goalDistance) return true;
  }
  return false;
}

bool MissionManager::SetStageHighScore(int stageIndex, int score) {
  for (MissionStageData& data : missionStageList)
    if (data.CurrentStageId() == stageIndex && score > data.HighScore())
      data.baseData().score = ServerUserData::ClampCounter(score);
  return false;
}

void MissionManager::ExecuteMission(int type, int count, bool isOverCount) {
  auto it = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type && g.MissionState() != State::done;
  });
  if (it == missionList.end()) return;
  ServerUserData::Mission& saved = it->baseData();
  saved.count = ServerUserData::ClampCounter(int64_t(saved.count) + count);
  if (saved.count < it->currentBaseData->count) return;
  saved.state = StateName(State::reward);
  if (!isOverCount) saved.count = it->currentBaseData->count;
}

void MissionManager::ExecuteMission(int type, int checkParam1, int count, bool isOverCount) {
  auto chain = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type &&
           std::any_of(g.baseList.begin(), g.baseList.end(),
                       [&](const missionRow* r) { return r->param1 == checkParam1; });
  });
  auto stage = std::find_if(missionStageList.begin(), missionStageList.end(),
                            [&](const MissionStageData& d) { return d.StageId() == checkParam1; });
  if (chain != missionList.end() && stage != missionStageList.end() && !stage->IsClear())
    ExecuteMission(type, count, isOverCount);
}
