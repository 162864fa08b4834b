#pragma once

#include <string_view>
#include <vector>

#include "run/RunView.h"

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
//                  tutorial row keeps the old entries and queues its event:
//                  a prompt that stops the world (1 to 4) TutorialEventLead
//                  metres on, any prompt only once the one before is answered
//   spawning       every entry whose offset is passed, in order, several per frame
//   used up        once the last entry's distance is passed, draw the next
//                  pattern, counted from that distance
//   talk box up    nothing spawns and the pattern's distances move on with
//                  the run, so its entries count from where the box closed:
//                  what comes after a tutorial prompt rises into a clear view
class PatternSpawner {
 public:
  // A prompt that stops the world does so when the objects before it are
  // where its words expect them. They enter at the field's bottom edge, this
  // far (metres; objects rise 2 world units a metre) below the edge of the
  // 12.8-unit view the tutorial was laid out on.
  static constexpr float TutorialEventLead = (-6.4f - RunView::FieldBottom) / 2;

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
  struct PendingEvent {
    int eventType = 0;
    float distance = 0;  // currentDistance from which it may be raised
  };
  std::vector<PendingEvent> pendingEvents;  // tutorial rows' events, in row order
  int curPatternIndex = 0;
  const std::vector<const patternRow*>* curPattern = nullptr;  // table rows, read-only

 private:
  // The entries of a pattern drawn from `text`; null when that pattern does not exist.
  const std::vector<const patternRow*>* DrawPattern(BattleManager& battle, std::string_view text, bool firstRow);
  static void ApplyBalanceSpeed(BattleManager& battle);
};
