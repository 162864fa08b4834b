/*
 * Turns touches into dropped boxes, pays the boxes that are opened and hands out the two flying
 * boxes. AddCount raises popBoxCount with each drop and OpenBox lowers it through ConsumeBox, so
 * paying boxes is what makes room for new drops once the limit is reached. The flying boxes come
 * from the instance pool, and one ref for each remembers the last one handed out.
 */
#include "lobby/LuckyBoxProcess.h"

#include "account/AccountManager.h"
#include "core/RealTime.h"
#include "data/TableManager.h"
#include "lobby/AdsBox.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "resources/InstanceManager.h"
#include "ui/GlobalUtils.h"

namespace {
// A box that already went back (its flight ended, or it was tapped) may be
// out again under the next request: only one still handed out is returned.
void ReturnIfOut(GameObject* box) {
  InstanceManager* pool = InstanceManager::Instance();
  if (box && pool->IsActivated(box)) pool->Return(box);
}
}  // namespace

void LuckyBoxProcess::OnEnable() {
  // Copied, so SetParameter does not alter the table, but the next enable overwrites what it set.
  // Without a row the current figures stay.
  if (const game_parameterRow* row = GlobalUtils::Instance()->GameParameter()) parameter = *row;
}

LuckyBoxProcess::BoxKind LuckyBoxProcess::AddCount() { return AddCount(RealTime::time()); }

LuckyBoxProcess::BoxKind LuckyBoxProcess::AddCount(float now) {
  // Drawn by the first touch after a completed sequence or a reset, even if the delay check then
  // ignores that touch.
  if (destTouchCount == 0) destTouchCount = Random::Range(parameter.luckybox_min, parameter.luckybox_max + 1);
  if (now - prevTouchedTime <= parameter.luckybox_touch_delay) return BoxKind::none;
  touchCount += 1;
  if (touchCount < destTouchCount) {
    prevTouchedTime = now;
    return BoxKind::none;
  }
  destTouchCount = 0;
  touchCount = 0;
  // The completed sequence is spent even when nothing may drop.
  if (popBoxCount >= parameter.luckybox_wait_count) return BoxKind::none;
  normalBoxCount += 1;
  popBoxCount += 1;
  // With an interval of 3, the first two boxes are normal and the third is an advertisement box,
  // after which the count restarts.
  if (normalBoxCount < parameter.luckybox_interval) return BoxKind::normal;
  normalBoxCount = 0;
  return BoxKind::ads;
}

void LuckyBoxProcess::ResetData() {
  touchCount = 0;
  destTouchCount = 0;
  normalBoxCount = 0;
  popBoxCount = 0;
}

void LuckyBoxProcess::ConsumeBox(int) {
  if (popBoxCount > 0) popBoxCount -= 1;
}

const itemRow* LuckyBoxProcess::OpenBox(RewardType type) {
  int group = type == RewardType::ads ? parameter.luckybox_ads : parameter.luckybox_normal;
  const itemRow* item = TableManager::Instance()->itemList.GetRow(GlobalUtils::GetItemIdByGameItemGroup(group));
  if (!item) {
    Log::Warn("lucky box: game item group ", group, " gave no item; nothing paid");
    return nullptr;
  }
  AccountManager* account = AccountManager::Instance();
  // Leaves before ConsumeBox, so a box that could not be paid still counts as unopened.
  if (!account) return nullptr;
  ConsumeBox(int(type));
  account->PayReward({{item->type, item->value1}});
  return item;
}

GameObject* LuckyBoxProcess::RunGoltangBox(BoxCallback cb, int type) {
  ReturnIfOut(goltangObj.Get());
  GameObject* box = InstanceManager::Instance()->GetFromResources(GoltangPath);
  // Stored even when null, so a failed fetch does not leave the previous box remembered.
  goltangObj = box;
  if (!box) return nullptr;
  if (auto* ads = box->GetComponent<AdsBox>()) ads->Set(std::move(cb), type, Vec3::Zero());
  return box;
}

GameObject* LuckyBoxProcess::RunCostumeBox(BoxCallback cb, int type) {
  ReturnIfOut(costumeBoxObj.Get());
  GameObject* box = InstanceManager::Instance()->GetFromResources(CostumeBoxPath);
  costumeBoxObj = box;
  if (!box) return nullptr;
  if (auto* ads = box->GetComponent<AdsBox>()) ads->Set(std::move(cb), type, Vec3::Zero());
  return box;
}

// Does nothing once the box is back in the pool, so a repeated call does no harm.
void LuckyBoxProcess::ReleaseGoltangAds(bool) {
  GameObject* box = goltangObj.Get();
  if (!box || !InstanceManager::Instance()->IsActivated(box)) return;
  if (auto* ads = box->GetComponent<AdsBox>())
    ads->EndFlight();
  else
    InstanceManager::Instance()->Return(box);
}

void LuckyBoxProcess::ReleaseCostumeBox() {
  ReturnIfOut(costumeBoxObj.Get());
  costumeBoxObj.Reset();
}

void LuckyBoxProcess::Release() {
  ReturnIfOut(goltangObj.Get());
  ReturnIfOut(costumeBoxObj.Get());
  goltangObj.Reset();
  costumeBoxObj.Reset();
}
