#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Task.h"

// Developer gallery for screenshots, started by main in place of the boot
// routine: --show-house LEVELS shows the lobby's house with its five parts
// at the given levels (the record is not read or written). Frame by frame:
//   load: the tables; a level above a part's highest ends the run with 1
//   0.0 s: the house stands at its levels
//   1.0 s, then every UpgradeEvery seconds: every built part plays its
//          upgrade animation and sparkles again
class HouseGallery : public Component {
 public:
  static constexpr float FirstUpgrade = 1.0f;
  static constexpr float UpgradeEvery = 3.0f;

  // True when the command line asked for it; then makes it.
  static bool StartIfWanted();

  std::vector<int> levels;

 protected:
  void Start() override;

 private:
  Task coShow();
};
