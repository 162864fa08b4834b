/*
 * Turns the distance of a run into spawned objects, tutorial prompts and speed changes. Step is
 * the frame's entry point: it notes how far the run went, reacts to a new stage row, raises a due
 * prompt, then spawns the entries passed so far and draws the next pattern when they are used up.
 * The cursor (spawnDistance, curPatternIndex, curPattern) persists between frames, and entry
 * offsets count from spawnDistance.
 */
#include "run/PatternSpawner.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/CustomRandomizer.h"
#include "data/TableManager.h"
#include "platform/Log.h"
#include "run/Actor.h"
#include "run/BattleManager.h"

namespace {
constexpr int PatternWeight = 10;
}

// Assigning a fresh object returns every field to its initializer, including ones added later, and
// drops queued events.
void PatternSpawner::Reset() { *this = PatternSpawner{}; }

int PatternSpawner::GetRandomPatternIndex(std::string_view pattern_index, RandomGenerator& random) {
  CustomRandomizer<int> chooser;
  size_t start = 0;
  // With <= a text ending in ';' gives one last empty piece, which the test below drops.
  while (start <= pattern_index.size()) {
    size_t end = pattern_index.find(';', start);
    if (end == std::string_view::npos) end = pattern_index.size();
    std::string_view piece = pattern_index.substr(start, end - start);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number has to fill the whole piece: "7a" and " 7" are skipped, "-2" counts.
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size())
      chooser.AddSeed(value, PatternWeight);
    start = end + 1;
  }
  int drawn = 0;
  chooser.Get(drawn, random);
  Log::Info("Pattern : ", drawn);
  return drawn;
}

// Both bounds are inclusive, so where two rows meet the earlier one in the list wins. For an open
// row from 1000 with factor 1.2 and repeat 500, a distance of 2100 gives floor(1100 / 500) = 2
// repeats and 1.2 + 0.2 x 2 = 1.6. When no row matches, speed is not written.
bool PatternSpawner::GetBalanceSpeed(const std::vector<const stage_balanceRow*>& rows, float movedDistance,
                                     float& speed) {
  for (const stage_balanceRow* row : rows) {
    if (!(row->distance_begin <= movedDistance && (movedDistance <= row->distance_end || row->distance_end == 0)))
      continue;
    float f = row->speed_factor;
    // An open-ended row without a repeat distance keeps its factor (the
    // division would have no meaning).
    if (row->distance_end == 0 && row->distance_repeat > 0)
      f += (row->speed_factor - 1) * std::floor((movedDistance - row->distance_begin) / row->distance_repeat);
    speed = f;
    return true;
  }
  return false;
}

// Leaves curPattern alone: on null the caller decides whether to try again or keep the old
// entries.
const std::vector<const patternRow*>* PatternSpawner::DrawPattern(BattleManager& battle, std::string_view text,
                                                                  bool firstRow) {
  int number = GetRandomPatternIndex(text, battle.RunRandom());
  const auto* rows = TableManager::Instance()->patternGroupList.Find(number);
  if (!rows) {
    std::string key = "PatternSpawner.pattern." + std::to_string(number);
    if (firstRow)
      Log::Once(key, "Not Found Move Pattern! (pattern ", number, " drawn from \"", text, "\")");
    else
      Log::ErrorOnce(key, "Not Found Move Pattern! (pattern ", number, " drawn from \"", text,
                     "\"; the previous pattern is used again)");
  }
  return rows;
}

void PatternSpawner::ApplyBalanceSpeed(BattleManager& battle) {
  float f = 0;
  // Measured by the metres travelled, not by the stage distance that drives the patterns. Without
  // a covering row the current speed stays.
  if (GetBalanceSpeed(battle.CurrentStageBalanceList(), battle.MovedDistance(), f)) battle.SetDistanceSpeed(f);
}

void PatternSpawner::Step(BattleManager& battle, const stageRow& p) {
  // Taken before any return, so the difference covers exactly one step when the talk box needs it
  // below.
  const float travelled = battle.CurrentDistance() - lastDistance;
  lastDistance = battle.CurrentDistance();
  // 0 stands for "no row yet", so a row's id must not be 0.
  if (prevRowId == 0) {
    spawnDistance = p.distance_begin;
    curPatternIndex = 0;
    const auto* rows = DrawPattern(battle, p.pattern_index, true);
    if (!rows) return;  // not remembered: the next frame draws again
    curPattern = rows;
  } else if (prevRowId != p.id) {
    curPatternIndex = 0;
    spawnDistance = p.distance_begin;
    if (!BattleManager::IsTutorialEvent(p.event_type)) {
      // If the draw fails, the old entries run again from the new row's start, as the cursor is
      // already back at 0.
      if (const auto* rows = DrawPattern(battle, p.pattern_index, false)) curPattern = rows;
    } else {
      const bool holds = p.event_type >= 1 && p.event_type <= 4;
      pendingEvents.push_back({p.event_type, p.distance_begin + (holds ? TutorialEventLead : 0)});
    }
  }
  // In row order, each once no prompt that stops the world is waiting for its answer.
  const int asking = battle.TutorialEventType();
  // Only the front event is looked at, and at most one is raised per frame, so a later event that
  // is already due waits behind it.
  if (!pendingEvents.empty() && battle.CurrentDistance() >= pendingEvents.front().distance &&
      (asking < 1 || asking > 4)) {
    const int event = pendingEvents.front().eventType;
    // Removed before the player is checked: an event that falls due while the player is dead is
    // dropped, not kept for a revive.
    pendingEvents.erase(pendingEvents.begin());
    Actor* player = battle.Player();
    if (player && !player->IsDead()) battle.RaiseTutorialEvent(event);
  }

  if (battle.IsTalkBoxShown()) {
    // Moves the start along with the run. With start 100, offset 5 and the run at 103, two more
    // metres under the box make the entry due at 107, still 2 metres ahead.
    spawnDistance += travelled;
    // Remembered here too, or the next frame would take the same row for a new one and queue its
    // event again.
    prevRowId = p.id;
    return;
  }

  if (curPattern) {
    const auto& entries = *curPattern;
    while (curPatternIndex < int(entries.size()) &&
           battle.CurrentDistance() >= spawnDistance + entries[size_t(curPatternIndex)]->distance_begin) {
      // The speed is updated only when an entry spawns, not every frame.
      ApplyBalanceSpeed(battle);
      const patternRow* entry = entries[size_t(curPatternIndex)];
      const int slots[3] = {entry->slot0, entry->slot1, entry->slot2};
      for (int lane = 0; lane < 3; ++lane)
        if (slots[lane] > 0) battle.SpawnEnemy(lane, slots[lane], 0);
      ++curPatternIndex;
    }
    // The empty test guards back(); a pattern without entries stays until the row changes.
    if (!entries.empty() && curPatternIndex == int(entries.size())) {
      float e = spawnDistance + entries.back()->distance_begin;
      if (battle.CurrentDistance() >= e) {
        if (const auto* rows = DrawPattern(battle, p.pattern_index, false)) curPattern = rows;
        // With start 100 and a last offset of 40 the next pattern counts from 140, however far
        // past it the frame landed, so no distance is lost.
        spawnDistance = e;
        curPatternIndex = 0;
      }
    }
  }
  prevRowId = p.id;
}
