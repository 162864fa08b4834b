#pragma once

// Stand-in until the run controller lands: only the selected stage.
#include "core/MonoSingleton.h"

class BattleManager : public MonoSingleton<BattleManager> {
 public:
  int CurrentStageIndex = 0;
};
