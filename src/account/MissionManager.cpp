#include "account/MissionManager.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Log.h"

const ServerUserData::Stage& MissionManager::MissionStageData::baseData() const {
  static const ServerUserData::Stage none;
  const AccountManager* account = AccountManager::Instance();
  const ServerUserData::Stage* saved = account ? account->FindStage(stageId) : nullptr;
  return saved ? *saved : none;
}
bool MissionManager::MissionStageData::IsInfinity() const { return baseRow && baseRow->child_stage_index == 0; }
int MissionManager::MissionStageData::ChildStageId() const {
  return baseRow && baseRow->child_stage_index != 0 ? child_stage_id : StageId();
}

const ServerUserData::Mission& MissionManager::MissionDataGroup::baseData() const {
  static const ServerUserData::Mission none;
  const AccountManager* account = AccountManager::Instance();
  const ServerUserData::Mission* saved = account ? account->FindMission(typeId) : nullptr;
  return saved ? *saved : none;
}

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

bool MissionManager::Wrap(MissionStageData& data, int stageId) {
  const auto* rows = TableManager::Instance()->stageGroupList.Find(stageId);
  if (!rows || rows->empty()) return false;
  data.stageId = stageId;
  data.baseRow = rows->front();
  data.child_stage_id = data.baseRow->child_stage_index;
  float goal = 0;
  for (const stageRow* r : *rows) goal = std::max(goal, r->distance_end);
  data.goalDistance = int(goal);
  return true;
}

void MissionManager::LoadStageDataBySaveData() {
  missionStageList.clear();
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  for (const ServerUserData::Stage& saved : account->UserData().user_data.stages) {
    MissionStageData data;
    if (Wrap(data, saved.stage_id))
      missionStageList.push_back(data);
    else  // kept in the record (a later table may know it again), not shown
      Log::Warn("saved stage ", saved.stage_id, " is not a stage of the stage table; ignored");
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
  auto first = std::find_if(rows->begin(), rows->end(), [](const missionRow* r) { return r->parent == 0; });
  if (first == rows->end()) {
    Log::Warn("mission chain ", type, " has no first row (parent 0); not started");
    return;
  }
  account->SetMission(ServerUserData::Mission{type, (*first)->id, std::string(StateName(State::ing)), 0});
  missionList.push_back(MissionDataGroup{type, *rows, *first});
}

void MissionManager::LoadMissionBySaveData() {
  missionList.clear();
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  TableManager* tables = TableManager::Instance();
  for (const ServerUserData::Mission& saved : account->UserData().user_data.missions) {
    const auto* rows = tables->missionGroupList.Find(saved.mission_type_id);
    const missionRow* current = tables->missionList.GetRow(saved.current_mission_id);
    if (!rows || !current) {
      Log::Warn("saved mission ", saved.current_mission_id, " of chain ", saved.mission_type_id,
                " is not in the mission table; ignored");
      continue;
    }
    missionList.push_back(MissionDataGroup{saved.mission_type_id, *rows, current});
  }
  for (const missionRow& row : tables->missionList.Data) {
    if (row.parent != 0 || account->FindMission(row.type)) continue;
    InitializeMission(row.type);
  }
}

bool MissionManager::SetStageDistance(int stageIndex, int distance) {
  for (MissionStageData& data : missionStageList) {
    if (data.CurrentStageId() != stageIndex || data.CurDistance() >= distance) continue;
    if (AccountManager* account = AccountManager::Instance()) account->SetStageDistance(data.stageId, distance);
    if (distance >= data.goalDistance) return true;
  }
  return false;
}

bool MissionManager::SetStageHighScore(int stageIndex, int score) {
  for (MissionStageData& data : missionStageList)
    if (data.CurrentStageId() == stageIndex && score > data.HighScore())
      if (AccountManager* account = AccountManager::Instance()) account->SetStageScore(data.stageId, score);
  return false;
}

void MissionManager::ExecuteMission(int type, int count, bool isOverCount) {
  auto it = std::find_if(missionList.begin(), missionList.end(), [&](const MissionDataGroup& g) {
    return g.currentBaseData->type == type && g.MissionState() != State::done;
  });
  if (it == missionList.end()) return;
  ServerUserData::Mission saved = it->baseData();
  saved.mission_type_id = it->typeId;
  saved.count = ServerUserData::ClampCounter(int64_t(saved.count) + count);
  if (saved.count >= it->currentBaseData->count) {
    saved.state = StateName(State::reward);
    if (!isOverCount) saved.count = it->currentBaseData->count;
  }
  if (AccountManager* account = AccountManager::Instance()) account->SetMission(saved);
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
