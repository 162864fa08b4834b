/*
 * Holds the house levels by group id, moves them between the account's record and the house
 * picture, and raises them one at a time. Loading fills the list from the record; AddLevel then
 * changes the list first, refreshes the total, reports to the missions and copies the levels back.
 * The picture is a separate step: it shows a new level once RefreshImage is called, and nothing is
 * drawn until LoadHousing has fetched the root object.
 */
#include "account/HousingManager.h"

#include <algorithm>
#include <cstdint>

#include "account/AccountManager.h"
#include "account/HousingImage.h"
#include "account/MissionManager.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "resources/InstanceManager.h"

int HousingManager::GetLevel(int group_id) const {
  auto it = lvList.find(group_id);
  return it == lvList.end() ? 0 : it->second;
}

int HousingManager::GetMaxLevel(int group_id) const {
  const auto* rows = TableManager::Instance()->housingGroupList.Find(group_id);
  // One table row stands for one level, so a group with five rows can reach level 5.
  return rows ? int(rows->size()) : 0;
}

int HousingManager::GetTotalLevel() const {
  // Summed in 64 bits so that several very large levels cannot overflow before the total is
  // clamped.
  int64_t total = 0;
  for (const auto& [group, level] : lvList) total += level;
  return ServerUserData::ClampCounter(total);
}

bool HousingManager::AddLevel(int group_id) {
  const int max = GetMaxLevel(group_id);
  auto it = lvList.find(group_id);
  // A missing entry counts as level 0, so the first upgrade stores 1. After a load, groups 1 to 5
  // have entries, possibly 0, and take the other branch.
  if (it == lvList.end()) {
    // Without rows the group has no level to reach.
    if (max <= 0) return false;
    lvList.emplace(group_id, 1);
  } else {
    if (it->second >= max) return false;
    it->second += 1;
  }
  totalLevel = GetTotalLevel();
  if (MissionManager* missions = MissionManager::Instance())
    missions->ExecuteMission(int(MissionManager::MissionType::housing_lv), 1, true);
  SaveDataHousingLevel();
  return true;
}

void HousingManager::SaveDataHousingLevel() {
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  // Updates the record in memory only; reaching the disk takes a LocalSaveData afterwards.
  for (int group = 1; group <= PartCount; ++group) account->SetHouseLevel(group, GetLevel(group));
}

void HousingManager::LoadHousingLevelBySaveData() {
  AccountManager* account = AccountManager::Instance();
  // Cleared first because emplace keeps an existing entry: levels of a replaced record would
  // otherwise survive.
  lvList.clear();
  totalLevel = 0;
  if (!account) return;
  // Without a housing table (the tables did not load) nothing is known to
  // be too high: the saved levels stay as they are rather than being lost.
  const bool checked = !TableManager::Instance()->housingGroupList.empty();
  for (int group = 1; group <= PartCount; ++group) {
    int level = account->HouseLevel(group);
    // A saved level 9 in a group with five rows becomes 5, in the list and in the record, so both
    // agree.
    if (checked && level > GetMaxLevel(group)) {
      Log::Warn("User_Data: user_data.house.part_lv_", group, ": level ", level, " is above the highest level ",
                GetMaxLevel(group), " of house part ", group, "; using ", GetMaxLevel(group));
      level = GetMaxLevel(group);
      account->SetHouseLevel(group, level);
    }
    lvList.emplace(group, std::max(level, 0));
  }
  totalLevel = GetTotalLevel();
}

bool HousingManager::LoadHousing() {
  if (!housingRoot) {
    GameObject* root = InstanceManager::Instance()->GetFromResources(HousingRootPath);
    if (!root) {
      Log::Error("HousingManager: no house picture '", HousingRootPath, "'");
      return false;
    }
    if (!root->GetComponent<HousingImage>()) {
      Log::Error("HousingManager: '", HousingRootPath, "' has no HousingImage");
      InstanceManager::Instance()->Return(root);
      return false;
    }
    // Stored only after the component check, so a failed load leaves the root empty and the next
    // call tries again.
    housingRoot = root;
  }
  housingRoot->SetActive(true);
  for (int group = 1; group <= PartCount; ++group) RefreshImage(group, false);
  return true;
}

HousingImage* HousingManager::Image() const {
  GameObject* root = housingRoot.Get();
  return root ? root->GetComponent<HousingImage>() : nullptr;
}

void HousingManager::RefreshImage(int groupId, bool isUpgrade) {
  if (groupId < 1 || groupId > PartCount) return;
  // Groups count from 1 and parts from 0, so group 3 updates part 2.
  if (HousingImage* image = Image()) image->SetPart(groupId - 1, GetLevel(groupId), isUpgrade);
}

void HousingManager::Show(bool value) {
  if (GameObject* root = housingRoot.Get()) root->SetActive(value);
}

void HousingManager::Release() {
  if (GameObject* root = housingRoot.Get()) InstanceManager::Instance()->Return(root);
  // Forgetting the returned object makes the next LoadHousing fetch one again.
  housingRoot.Reset();
}
