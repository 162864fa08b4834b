#pragma once

#include <map>

#include "core/SetUpSingleton.h"

// The house behind the lobby characters: five parts upgraded level by level.
// The total level plus one multiplies every run's score. The levels are the
// record's (AccountManager), copied here when the record is replaced.
// Set up with the account (AccountManager::SetUp); main thread only.
class HousingManager : public SetUpSingleton<HousingManager> {
 public:
  int TotalLevel() const { return totalLevel; }
  float ScoreScale() const { return static_cast<float>(totalLevel + 1); }
  // Number of rows of the group in the housing table: its highest level (0 when none).
  int GetMaxLevel(int group_id) const;
  // Level of part `group_id` (1 ... 5) as last loaded; 0 for other groups.
  int GetLevel(int group_id) const;
  // Sum of all part levels.
  int GetTotalLevel() const;
  // Replaces every part level with the save record's house and recomputes
  // the total. A saved level above the group's highest is lowered to it in
  // the record too, and logged. Run by the account whenever its record is
  // replaced.
  void LoadHousingLevelBySaveData();

 private:
  std::map<int, int> lvList;  // housing group -> level
  int totalLevel = 0;
};
