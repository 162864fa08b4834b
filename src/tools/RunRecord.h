#pragma once

#include <cstdint>
#include <string>

// A recorded run: its stage, seeds, every player input with its frame, and
// the state it ended in. The file is text; its input lines are --script
// steps whose frames count from the run's first frame (the first frame that
// begins with the run under way), the rest are "#!" lines:
//
//   #! record 1
//   #! stage 10102
//   #! engine-seed 1        (only when the game had --seed)
//   #! run-seed 84467440
//   #! speed 70              (only for a run slower than 100 %: its game speed)
//   12 press left
//   13 release left
//   #! end 2950 0x5a1c9e0d4f3b2a17   (last frame seen, state hash then)
struct RunRecord {
  int stage = 0;
  bool hasEngineSeed = false;
  uint64_t engineSeed = 0;
  uint64_t runSeed = 0;
  int speedPercent = 100;  // one of Accessibility::GameSpeeds
  std::string inputs;  // the script lines, one step each
  bool hasEnd = false;
  int64_t endFrame = 0;
  uint64_t endHash = 0;

  // False with `error` naming the file and line when the text is not a record.
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  bool Load(const std::string& path, std::string& error);
  std::string Text() const;
};

// Hash of what the run's state is now: distance, score, coins, boxes,
// fever, the player's state and lane, and every live actor's kind and
// position (exact bits: a replay must match to the last bit). 0 outside a run.
uint64_t RunStateHash();
