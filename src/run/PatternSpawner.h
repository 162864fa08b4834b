#pragma once

#include <string_view>
#include <vector>

struct patternRow;
struct stageRow;
struct stage_balanceRow;
class BattleManager;
class RandomGenerator;

// The spawn step of a run: picks patterns for the stage row that covers the
// current distance, spawns their entries when their distance is reached and
// sets the map's distance speed from the stage's balance rows. The spawn
// cursor lives as long as one spawn loop (BattleManager resets it when the
// loop starts; a revive keeps it).
//
// Per frame, for the stage row p found at currentDistance:
//   first row      spawnDistance = p.distance_begin, draw a pattern (a missing
//                  one: warning, the row is not remembered, next frame draws again)
//   row change     cursor to 0, spawnDistance = p.distance_begin; a normal row
//                  draws a new pattern (missing: error, the old entries stay), a
//                  tutorial row raises its event and keeps the old entries
//   spawning       every entry whose offset is passed, in order, several per frame
//   used up        once the last entry's distance is passed, draw the next
//                  pattern, counted from that distance
//   talk box up    nothing spawns and the pattern's distances move on with
//                  the run, so its entries count from where the box closed:
//                  what comes after a tutorial prompt rises into a clear view
class PatternSpawner {
 public:
  void Reset();
  // Runs one frame's step for row `p`. Spawns through BattleManager.
  void Step(BattleManager& battle, const stageRow& p);

  // A pattern number drawn from "3;3;7": every piece that parses as a whole
  // number weighs 10 (a number listed twice is twice as likely); 0 when no
  // piece parses.
  static int GetRandomPatternIndex(std::string_view pattern_index, RandomGenerator& random);
  // The distance speed for `movedDistance` from a stage's balance rows: the
  // first row covering it; an open-ended row (distance_end 0) grows by
  // (speed_factor - 1) every distance_repeat metres. False when no row covers it.
  static bool GetBalanceSpeed(const std::vector<const stage_balanceRow*>& rows, float movedDistance, float& speed);

  float spawnDistance = 0;
  float lastDistance = 0;  // currentDistance at the previous step
  int prevRowId = 0;
  int curPatternIndex = 0;
  const std::vector<const patternRow*>* curPattern = nullptr;  // table rows, read-only

 private:
  // The entries of a pattern drawn from `text`; null when that pattern does not exist.
  const std::vector<const patternRow*>* DrawPattern(BattleManager& battle, std::string_view text, bool firstRow);
  static void ApplyBalanceSpeed(BattleManager& battle);
};
