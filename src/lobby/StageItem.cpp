/*
 * Fills one row of the stage list and reads back what it shows. Set stores the stage id first,
 * because SetRewardGems and SetMissionReward look up their tables by it, then switches the parts
 * that depend on the clear, endless and lock states. Gem slots, check marks and the mission reward
 * are hidden before any is shown, since a row is refilled for other stages. Locked, Checked and
 * RewardSlots read the active flags of the scene objects, so they answer for the last fill.
 */
#include "lobby/StageItem.h"

#include <algorithm>

#include "core/SB.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "data/game_itemRow.h"
#include "data/itemRow.h"
#include "data/missionRow.h"
#include "data/stageRow.h"
#include "data/stage_rewardRow.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"
#include "ui/GlobalUtils.h"
#include "ui/StateToggle.h"

namespace {
void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
// An index outside the list, such as -1, hides every object.
void ShowOnly(const std::vector<GameObject*>& objs, int index) {
  for (int i = 0; i < int(objs.size()); ++i) Show(objs[i], i == index);
}
// Null both when there is no table manager and when the stage has no row, so callers need a single
// test.
const stage_rewardRow* RewardRow(int stageId) {
  const TableManager* tables = TableManager::Instance();
  return tables ? tables->stage_rewardList.GetRow(stageId) : nullptr;
}
const itemRow* DrawItem(int group) {
  return TableManager::Instance()->itemList.GetRow(GlobalUtils::GetItemIdByGameItemGroup(group));
}
}  // namespace

std::string StageItem::StageName(int id) {
  const stage_rewardRow* row = RewardRow(id);
  // A row that was found also proves that the table manager exists, so the code below uses
  // Instance() without a test.
  if (!row || row->name.empty()) return "STAGE " + std::to_string(id);
  // The table has one name column; a name that is a text key reads in the player's language.
  if (TableManager::Instance()->local_stringList.GetRow(row->name)) return LocalString::Get(row->name);
  return row->name;
}

int StageItem::TitleStyle(int id) {
  const stage_rewardRow* row = RewardRow(id);
  if (row && row->bg_filename == "Map/BattleMap01") return 0;
  if (row && row->bg_filename == "Map/BattleMap02") return 1;
  return 2;
}

void StageItem::Set(const MissionManager::MissionStageData& stage,
                    const std::vector<MissionManager::MissionStageData>& list, std::function<void(int)> cb) {
  stageId = stage.StageId();
  const bool cleared = stage.IsClear();
  const bool infinity = stage.IsInfinity();
  // A stage without a base row counts as difficulty 1, which also selects the normal mission chain
  // in SetMissionReward.
  const int difficulty = stage.baseRow ? stage.baseRow->difficulty : 1;
  // The local value keeps the raw clear state for the texts below; the member stays false for an
  // endless stage.
  this->cleared = cleared && !infinity;
  Show(goGoalRoot, !cleared && !infinity);
  Show(goScoreRoot, cleared || infinity);
  Show(goInfinityFlag, infinity);
  Show(goEventFlag, stage.baseRow && stage.baseRow->stage_flag == 1);
  for (GameObject* obj : goInfinity) Show(obj, !infinity);
  // Difficulties past the last background reuse it: with three backgrounds, difficulty 5 gives
  // min(5, 2) = 2. An empty list gives -1 and shows none.
  ShowOnly(goBG, std::min<int>(difficulty, int(goBG.size()) - 1));
  // SetMissionReward may turn one mark back on and then hides the clear text set on the next line,
  // so it has to run after both.
  ShowOnly(goCheckObj, -1);
  ShowOnly(goClearTextObj, cleared ? difficulty : -1);

  const std::string name = StageName(stageId);
  if (labelText) labelText->SetText(name);
  if (titleLabel) titleLabel->Set(TitleStyle(stageId));
  SetRewardGems();
  SetMissionReward(difficulty);

  const int unlockId = stage.baseRow ? stage.baseRow->unlock_stage_index : 0;
  auto unlock = std::find_if(list.begin(), list.end(),
                             [unlockId](const MissionManager::MissionStageData& d) { return d.StageId() == unlockId; });
  // An unlock id of 0 means no condition, and an unlock stage that is absent from the list does
  // not lock the row either.
  const bool locked = unlockId != 0 && unlock != list.end() && !unlock->IsClear();
  Show(lockObj, locked);
  if (locked && labelLock) labelLock->SetText(StageName(unlockId) + " Clear");

  // Same test as for goScoreRoot above; keep the two alike, so that the root on show gets fresh
  // text.
  if (cleared || infinity) {
    if (labelScoreText) labelScoreText->SetText("<color=#ffdf00>" + std::to_string(stage.HighScore()) + "</color>");
  } else if (labelGoalText) {
    labelGoalText->SetText("<color=#ffdf00>" + std::to_string(stage.CurDistance()) + "</color>/" +
                           std::to_string(stage.GoalDistance()) + "m");
  }
  callback = std::move(cb);
}

void StageItem::SetRewardGems() {
  for (StateToggle* slot : rewardGem)
    if (slot) slot->gameObject()->SetActive(false);
  const stage_rewardRow* row = RewardRow(stageId);
  const auto* group = row ? TableManager::Instance()->gameItemGroupList.Find(row->stage_reward) : nullptr;
  if (!group) return;
  // A slot keeps the position of its entry in the group. If the second of three items has no
  // token, slots 0 and 2 light up and slot 1 stays hidden. Entries beyond the slots are dropped.
  for (size_t i = 0; i < group->size() && i < rewardGem.size(); ++i) {
    const itemRow* item = TableManager::Instance()->itemList.GetRow((*group)[i]->item_id);
    StateToggle* slot = rewardGem[i];
    if (!item || !slot) continue;
    const int token = GlobalUtils::GetTokenIndexByText(item->type);
    if (token < 0) continue;
    slot->gameObject()->SetActive(true);
    slot->Set(token);
  }
}

void StageItem::SetMissionReward(int difficulty) {
  // A pooled row must not keep the reward of the stage it showed before.
  if (rewardToggle) rewardToggle->gameObject()->SetActive(false);
  if (labelItemCount) labelItemCount->SetText("");
  const MissionManager* missions = Missions();
  const auto type = difficulty != 0 ? MissionManager::MissionType::normal_stage_clear
                                    : MissionManager::MissionType::hard_stage_clear;
  const MissionManager::MissionDataGroup* chain = missions ? missions->FindChain(int(type)) : nullptr;
  const missionRow* row = chain ? chain->HasParam1(stageId) : nullptr;
  // Without a mission for this stage the reward stays hidden and no check mark appears.
  if (!row) return;
  if (const itemRow* item = DrawItem(row->reward_group)) {
    if (rewardToggle) {
      rewardToggle->gameObject()->SetActive(true);
      // An item type without a token index falls back to 0 here, whereas SetRewardGems leaves such
      // a slot hidden.
      rewardToggle->Set(std::max(0, GlobalUtils::GetTokenIndexByText(item->type)));
    }
    if (labelItemCount) labelItemCount->SetText(SB::Str("x", item->value1));
  }
  Show(rewardButton, false);
  // Stages below the param1 of the chain's base mission count as passed: with param1 at 5, stage 4
  // gets the check mark in place of its clear text and stage 5 does not. The chain cannot be null
  // here, as the row came from it.
  if (stageId < chain->Base()->param1) {
    if (difficulty >= 0 && difficulty < int(goCheckObj.size())) Show(goCheckObj[size_t(difficulty)], true);
    if (difficulty >= 0 && difficulty < int(goClearTextObj.size())) Show(goClearTextObj[size_t(difficulty)], false);
  }
}

std::vector<int> StageItem::RewardSlots() const {
  std::vector<int> out;
  for (StateToggle* slot : rewardGem)
    out.push_back(slot && slot->gameObject()->activeSelf() ? slot->Selected() : -1);
  return out;
}

bool StageItem::Checked() const {
  return std::any_of(goCheckObj.begin(), goCheckObj.end(), [](GameObject* o) { return o && o->activeSelf(); });
}

bool StageItem::Locked() const { return lockObj && lockObj->activeSelf(); }

void StageItem::OnClick() {
  if (callback) callback(stageId);
}

namespace {
// Registered during static initialization. Each name is a string separate from its member, so
// renaming a member leaves the registered name as it was.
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
      .Field("titleLabel", &StageItem::titleLabel)
      .Field("goCheckObj", &StageItem::goCheckObj)
      .Field("goInfinity", &StageItem::goInfinity)
      .Field("goEventFlag", &StageItem::goEventFlag)
      .Field("rewardGem", &StageItem::rewardGem)
      .Field("rewardToggle", &StageItem::rewardToggle)
      .Field("labelItemCount", &StageItem::labelItemCount)
      .Field("rewardButton", &StageItem::rewardButton)
      .Handler("OnClick", &StageItem::OnClick)
      .Handler("OnGetReward", &StageItem::OnGetReward);
});
}  // namespace
