#include "lobby/StageItem.h"

#include <algorithm>

#include "data/TableManager.h"
#include "data/stageRow.h"
#include "data/stage_rewardRow.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"

namespace {
void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void ShowOnly(const std::vector<GameObject*>& objs, int index) {
  for (int i = 0; i < int(objs.size()); ++i) Show(objs[i], i == index);
}
}  // namespace

std::string StageItem::StageName(int id) {
  const TableManager* tables = TableManager::Instance();
  const stage_rewardRow* row = tables ? tables->stage_rewardList.GetRow(id) : nullptr;
  if (row && !row->name.empty()) return row->name;
  return "STAGE " + std::to_string(id);
}

void StageItem::Set(const MissionManager::MissionStageData& stage,
                    const std::vector<MissionManager::MissionStageData>& list, std::function<void(int)> cb) {
  stageId = stage.StageId();
  const bool cleared = stage.IsClear();
  const bool infinity = stage.IsInfinity();
  const int difficulty = stage.baseRow ? stage.baseRow->difficulty : 1;
  this->cleared = cleared && !infinity;
  Show(goGoalRoot, !cleared && !infinity);
  Show(goScoreRoot, cleared || infinity);
  Show(goInfinityFlag, infinity);
  ShowOnly(goBG, std::min<int>(difficulty, int(goBG.size()) - 1));
  ShowOnly(goClearTextObj, cleared ? difficulty : -1);

  const std::string name = StageName(stageId);
  if (labelText) labelText->SetText(name);

  const int unlockId = stage.baseRow ? stage.baseRow->unlock_stage_index : 0;
  auto unlock = std::find_if(list.begin(), list.end(),
                             [unlockId](const MissionManager::MissionStageData& d) { return d.StageId() == unlockId; });
  const bool locked = unlockId != 0 && unlock != list.end() && !unlock->IsClear();
  Show(lockObj, locked);
  if (locked && labelLock) labelLock->SetText(StageName(unlockId) + " Clear");

  if (cleared || infinity) {
    if (labelScoreText) labelScoreText->SetText("<color=#ffdf00>" + std::to_string(stage.HighScore()) + "</color>");
  } else if (labelGoalText) {
    labelGoalText->SetText("<color=#ffdf00>" + std::to_string(stage.CurDistance()) + "</color>/" +
                           std::to_string(stage.GoalDistance()) + "m");
  }
  callback = std::move(cb);
}

bool StageItem::Locked() const { return lockObj && lockObj->activeSelf(); }

void StageItem::OnClick() {
  if (callback) callback(stageId);
}

namespace {
const TemplateTypeRegistrar<StageItem> registrar("StageItem", [](auto& type) {
  type.Field("labelText", &StageItem::labelText)
      .Field("labelGoalText", &StageItem::labelGoalText)
      .Field("goGoalRoot", &StageItem::goGoalRoot)
      .Field("labelScoreText", &StageItem::labelScoreText)
      .Field("goScoreRoot", &StageItem::goScoreRoot)
      .Field("lockObj", &StageItem::lockObj)
      .Field("labelLock", &StageItem::labelLock)
      .Field("goBG", &StageItem::goBG)
      .Field("goClearTextObj", &StageItem::goClearTextObj)
      .Field("goInfinityFlag", &StageItem::goInfinityFlag)
      .Handler("OnClick", &StageItem::OnClick);
});
}  // namespace
