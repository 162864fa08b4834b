#pragma once

#include "core/MonoSingleton.h"

// The house behind the lobby characters: five parts upgraded level by level.
// The total level plus one multiplies every run's score.
class HousingManager : public MonoSingleton<HousingManager> {
 public:
  int TotalLevel() const { return totalLevel; }
  float ScoreScale() const { return static_cast<float>(totalLevel + 1); }

 private:
  int totalLevel = 0;
};
