/*
 * Replays lists of takes and releases on TimeHolds and compares Time::timeScale() with the scale
 * that should result. The holds are static state, so both tests start from a Reset and leave
 * nothing held. The first walks a table of combinations; the second follows the ownership of a
 * TimeHolds::Scoped through a move, a release and the end of its block.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Time.h"
#include "platform/TimeHolds.h"

namespace {

// One step on the holds: take (with a value) or release a name.
struct HoldStep {
  bool take;
  TimeHold hold;
  // Left out by release steps, which pass on only the name.
  float value = 0;
};

struct HoldCase {
  const char* what;
  std::vector<HoldStep> steps;
  float scale;  // the time scale after the last step
};

// GameSpeed does not compete with the others but multiplies their lowest: Shake 0.8 with GameSpeed
// 0.85 gives 0.8 * 0.85 = 0.68. A name has one value, so a second take replaces the first (0.2,
// then 0.7, gives 0.7) and a single release ends it.
TEST(TimeHolds, TheLowestHeldValueIsInForce) {
  const HoldCase cases[] = {
      {"nothing held", {}, 1},
      {"one hold", {{true, TimeHold::SlowMotion, 0.1f}}, 0.1f},
      {"the lowest of two", {{true, TimeHold::Shake, 0.5f}, {true, TimeHold::SlowMotion, 0.1f}}, 0.1f},
      {"pause outlasts an effect ending under it",
       {{true, TimeHold::SlowMotion, 0.1f}, {true, TimeHold::Pause, 0}, {false, TimeHold::SlowMotion}},
       0},
      {"an effect gets its scale back when the pause ends",
       {{true, TimeHold::Shake, 0.5f}, {true, TimeHold::Pause, 0}, {false, TimeHold::Pause}},
       0.5f},
      {"everything released", {{true, TimeHold::HitStop, 0}, {false, TimeHold::HitStop}}, 1},
      {"taken again with a new value", {{true, TimeHold::Shake, 0.2f}, {true, TimeHold::Shake, 0.7f}}, 0.7f},
      {"released once whoever took it",
       {{true, TimeHold::HitStop, 0}, {true, TimeHold::HitStop, 0}, {false, TimeHold::HitStop}},
       1},
      {"releasing what is not held", {{true, TimeHold::Advertisement, 0}, {false, TimeHold::FocusLoss}}, 0},
      {"below 0 counts as 0", {{true, TimeHold::Developer, -2}}, 0},
      {"a fast-forward alone", {{true, TimeHold::Developer, 3}}, 3},
      {"a fast-forward under a focus loss", {{true, TimeHold::Developer, 3}, {true, TimeHold::FocusLoss, 0}}, 0},
      {"the game speed alone", {{true, TimeHold::GameSpeed, 0.7f}}, 0.7f},
      {"the game speed scales a slow motion", {{true, TimeHold::GameSpeed, 0.5f}, {true, TimeHold::SlowMotion, 0.1f}}, 0.05f},
      {"the game speed is not the lowest that wins",
       {{true, TimeHold::Shake, 0.8f}, {true, TimeHold::GameSpeed, 0.85f}},
       0.68f},
      {"a pause stops a slowed run", {{true, TimeHold::GameSpeed, 0.7f}, {true, TimeHold::Pause, 0}}, 0},
      {"the game speed released", {{true, TimeHold::GameSpeed, 0.7f}, {false, TimeHold::GameSpeed}}, 1},
  };
  for (const HoldCase& c : cases) {
    TimeHolds::Reset();
    for (const HoldStep& s : c.steps) {
      if (s.take)
        TimeHolds::Take(s.hold, s.value);
      else
        TimeHolds::Release(s.hold);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << c.what;
  }
  TimeHolds::Reset();
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST(TimeHolds, ScopedReleasesOnlyWhatItTook) {
  TimeHolds::Reset();
  {
    TimeHolds::Scoped stop(TimeHold::HitStop, 0);
    TimeHolds::Take(TimeHold::Pause, 0);
    TimeHolds::Scoped moved = std::move(stop);
    EXPECT_FALSE(stop.held());
    stop.Release();  // nothing: its hold went with the move
    EXPECT_TRUE(TimeHolds::IsHeld(TimeHold::HitStop));
  }
  // The end of the block released HitStop through the object moved to. The Pause was taken by
  // name, so no Scoped gives it back.
  EXPECT_FALSE(TimeHolds::IsHeld(TimeHold::HitStop));
  EXPECT_TRUE(TimeHolds::IsHeld(TimeHold::Pause));
  EXPECT_EQ(Time::timeScale(), 0);
  {
    TimeHolds::Scoped shake;
    shake.Take(TimeHold::Shake, 0.5f);
    shake.Release();
    // Without this the Pause taken above would keep the scale at 0 in the checks below.
    TimeHolds::Release(TimeHold::Pause);
    EXPECT_EQ(Time::timeScale(), 1);
    shake.Take(TimeHold::Shake, 0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  }
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
