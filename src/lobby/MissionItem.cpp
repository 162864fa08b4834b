/*
 * Fills one mission row from a chain and passes a press of its button on to the callback. Set
 * rewrites the texts, bar, marks and reward together with the type and callback, so a row reused
 * for another chain reports the new one. Widgets the template leaves out are skipped.
 */
#include "lobby/MissionItem.h"

#include <algorithm>
#include <string>

#include "core/SB.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/GlobalUtils.h"
#include "ui/StateToggle.h"

void MissionItem::Set(const MissionManager::MissionDataGroup& chain, std::function<void(int)> cb) {
  // The chain must have a current mission: the row is read straight away, without a null check.
  const missionRow* row = chain.Base();
  m_type = row->type;
  const int count = chain.Count();
  const MissionManager::State state = chain.MissionState();
  if (labelDesc) labelDesc->SetText(SB::FormatStr(LocalString::Get(row->desc), row->count));
  if (labelProgress) labelProgress->SetText(SB::Str(count, "/", row->count));
  // 3 of 10 fills 0.3 of the bar. 12 of 10 is held at 1 though the label still reads 12/10, and a
  // goal of 0 counts as full.
  if (progressSlider)
    progressSlider->fillAmount = row->count > 0 ? std::clamp(float(count) / float(row->count), 0.0f, 1.0f) : 1.0f;
  if (getButton) getButton->SetActive(state != MissionManager::State::ing);
  if (clearRoot) clearRoot->SetActive(state == MissionManager::State::done);
  // A draw of its own: a group of one item shows exactly what is paid.
  TableManager* tables = TableManager::Instance();
  const itemRow* item = tables->itemList.GetRow(GlobalUtils::GetItemIdByGameItemGroup(row->reward_group));
  // A pooled row must not keep the reward of the chain it showed before.
  if (rewardToggle) {
    rewardToggle->gameObject()->SetActive(item != nullptr);
    if (item) rewardToggle->Set(std::max(0, GlobalUtils::GetTokenIndexByText(item->type)));
  }
  if (labelItemCount) labelItemCount->SetText(item ? SB::Str("x", item->value1) : std::string());
  cbReward = std::move(cb);
}

void MissionItem::OnGetReward() {
  // The callback is kept, so a second press reports the type again; the receiver has to cope with
  // repeats.
  if (cbReward) cbReward(m_type);
}

namespace {
const TemplateTypeRegistrar<MissionItem> registrar("MissionItem", [](auto& type) {
  type.Field("labelDesc", &MissionItem::labelDesc)
      .Field("labelProgress", &MissionItem::labelProgress)
      .Field("progressSlider", &MissionItem::progressSlider)
      .Field("getButton", &MissionItem::getButton)
      .Field("clearRoot", &MissionItem::clearRoot)
      .Field("rewardToggle", &MissionItem::rewardToggle)
      .Field("labelItemCount", &MissionItem::labelItemCount)
      .Handler("OnGetReward", &MissionItem::OnGetReward);
});
}  // namespace
