#include "account/HousingManager.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Log.h"

namespace {
// A part's levels are its rows in the housing table; 0 is not built. A stored
// level outside that (an edited or damaged record) counts as the nearest one,
// so the score multiplier stays what the table allows; the record keeps it.
int LevelInTable(int group, int level) {
  const auto* rows = TableManager::Instance()->housingGroupList.Find(group);
  const int top = rows ? static_cast<int>(rows->size()) : 0;
  const int kept = std::clamp(level, 0, top);
  if (kept != level)
    Log::Warn("save record: house.part_lv_", group, " is ", level, ", the housing table has levels 0 to ", top,
              "; counted as ", kept);
  return kept;
}
}  // namespace

int HousingManager::GetTotalLevel() const {
  int total = 0;
  for (const auto& [group, level] : lvList) total += level;
  return total;
}

void HousingManager::LoadHousingLevelBySaveData() {
  const ServerUserData::House& house = AccountManager::Instance()->UserData().user_data.house;
  const int saved[] = {house.part_lv_1, house.part_lv_2, house.part_lv_3, house.part_lv_4, house.part_lv_5};
  for (int group = 1; group <= 5; ++group) lvList.try_emplace(group, LevelInTable(group, saved[group - 1]));
  totalLevel = GetTotalLevel();
}
