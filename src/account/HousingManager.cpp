#include "account/HousingManager.h"

#include <algorithm>
#include <cstdint>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Log.h"

int HousingManager::GetMaxLevel(int group_id) const {
  const auto* rows = TableManager::Instance()->housingGroupList.Find(group_id);
  return rows ? int(rows->size()) : 0;
}

int HousingManager::GetLevel(int group_id) const {
  auto it = lvList.find(group_id);
  return it == lvList.end() ? 0 : it->second;
}

int HousingManager::GetTotalLevel() const {
  int64_t total = 0;
  for (const auto& [group, level] : lvList) total += level;
  return ServerUserData::ClampCounter(total);
}

void HousingManager::LoadHousingLevelBySaveData() {
  lvList.clear();
  totalLevel = 0;
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  // Without a housing table (the tables did not load) nothing is known to
  // be too high: the saved levels stay as they are rather than being lost.
  const bool checked = !TableManager::Instance()->housingGroupList.empty();
  for (int group = 1; group <= AccountManager::HousePartCount; ++group) {
    int level = account->HouseLevel(group);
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
