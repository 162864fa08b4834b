/*
 * Caches the sum of the saved house part levels, so the score scale needs no walk over the map.
 */
#include "account/HousingManager.h"

#include "account/AccountManager.h"

int HousingManager::GetTotalLevel() const {
  int total = 0;
  for (const auto& [group, level] : lvList) total += level;
  return total;
}

void HousingManager::LoadHousingLevelBySaveData() {
  const ServerUserData::House& house = AccountManager::Instance()->UserData().user_data.house;
  const int saved[] = {house.part_lv_1, house.part_lv_2, house.part_lv_3, house.part_lv_4, house.part_lv_5};
  // try_emplace never replaces a known level, so a call before the save record is read would pin
  // zeros.
  for (int group = 1; group <= 5; ++group) lvList.try_emplace(group, saved[group - 1]);
  totalLevel = GetTotalLevel();
}
