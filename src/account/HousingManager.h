#pragma once

#include <map>

#include "core/MonoSingleton.h"

// The house behind the lobby characters: five parts upgraded level by level.
// The total level plus one multiplies every run's score.
class HousingManager : public MonoSingleton<HousingManager> {
 public:
  int TotalLevel() const { return totalLevel; }
  float ScoreScale() const { return static_cast<float>(totalLevel + 1); }
  // Number of rows of the group in the housing table: its highest level (0 when none).
  int GetMaxLevel(int group_id) const;
  // Sum of all part levels.
  int GetTotalLevel() const;
  // Takes the level of each group 1 ... 5 not yet known from the save
  // record's house, then recomputes the total. A saved level above the
  // group's highest is lowered to it in the record too, and logged. A second
  // call changes nothing.
  void LoadHousingLevelBySaveData();

 private:
  std::map<int, int> lvList;  // housing group -> level
  int totalLevel = 0;
};
