/*
 * Drives the lucky box rules without any screen: touches go in through AddCount() with an explicit
 * time, and the kind of box dropped comes out. SetParameter() and then ResetData() prepare the
 * process before the touches of each test. Boxes that drop raise a count of unopened ones, which
 * ConsumeBox() and OpenBox() lower, and that count in turn decides whether further boxes may drop.
 * Opening also pays into the account, which the last test follows as far as the stored user data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../account/AccountFixture.h"
#include "account/AccountManager.h"
#include "data/itemRow.h"
#include "lobby/LuckyBoxProcess.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"

namespace {

using Kind = LuckyBoxProcess::BoxKind;

class LuckyBoxTest : public AccountFixture {
 protected:
  LuckyBoxProcess* boxes() { return LuckyBoxProcess::Instance(); }
  // The arguments are the rules that differ between tests; the touch delay and the reward groups
  // stay fixed. Equal min and max make the number of touches per box certain, and an interval or
  // wait of 99 keeps that rule out of a short sequence.
  game_parameterRow Parameter(int min, int max, int interval, int wait) {
    game_parameterRow p;
    p.luckybox_min = min;
    p.luckybox_max = max;
    p.luckybox_interval = interval;
    p.luckybox_wait_count = wait;
    p.luckybox_touch_delay = 0.15f;
    p.luckybox_normal = 1103;  // one item: 50 coins
    p.luckybox_ads = 9999;     // no such group
    return p;
  }
};

// One touch at unscaled time `at` and what it drops; `at` < 0 opens a box
// instead (ConsumeBox).
struct Touch {
  float at;
  Kind drops;
};

TEST_F(LuckyBoxTest, TouchDelayBoxKindsAndWaitCount) {
  struct Case {
    const char* name;
    int min, max, interval, wait;
    std::vector<Touch> touches;
  };
  // In the first case 10.16 counts because it is 0.16 after 10.00, the last counted touch; had the
  // ignored 10.10 moved the clock, it would be only 0.06 later. In the last case the touches at 12
  // and 13 complete a sequence while one box waits, so after the opening two new touches are
  // needed and the box drops at 15.
  const Case cases[] = {
      {"the third counted touch drops; touches within the delay neither count nor move the clock",
       3, 3, 99, 99,
       {{10.00f, Kind::none}, {10.10f, Kind::none}, {10.16f, Kind::none}, {10.20f, Kind::none},
        {10.32f, Kind::normal}}},
      {"the clock starts at 0: a touch within the delay of the start does not count", 2, 2, 99, 99,
       {{0.1f, Kind::none}, {0.2f, Kind::none}, {0.4f, Kind::normal}}},
      {"every third box is an advertisement box", 1, 1, 3, 99,
       {{10, Kind::normal}, {11, Kind::normal}, {12, Kind::ads}, {13, Kind::normal}, {14, Kind::normal},
        {15, Kind::ads}}},
      {"with the wait count unopened nothing drops until one is opened", 1, 1, 99, 2,
       {{10, Kind::normal}, {11, Kind::normal}, {12, Kind::none}, {13, Kind::none}, {-1, Kind::none},
        {14, Kind::normal}, {15, Kind::none}}},
      {"a sequence spent on a full screen still needs all its touches next time", 2, 2, 99, 1,
       {{10, Kind::none}, {11, Kind::normal}, {12, Kind::none}, {13, Kind::none}, {-1, Kind::none},
        {14, Kind::none}, {15, Kind::normal}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh process per case: its real-time clock never runs backwards.
    if (LuckyBoxProcess::IsInstanceExists()) GameObject::Destroy(boxes()->gameObject());
    Step();
    boxes()->SetParameter(Parameter(c.min, c.max, c.interval, c.wait));
    boxes()->ResetData();
    int i = 0;
    for (const Touch& t : c.touches) {
      ++i;
      if (t.at < 0) {
        boxes()->ConsumeBox(1);
        continue;
      }
      EXPECT_EQ(boxes()->AddCount(t.at), t.drops) << "touch " << i << " at " << t.at;
    }
  }
}

TEST_F(LuckyBoxTest, TheTargetIsDrawnWithinItsRange) {
  // A wait count of 999 is above the 200 boxes dropped here, so a full screen never stops the loop
  // below.
  boxes()->SetParameter(Parameter(2, 4, 99, 999));
  boxes()->ResetData();
  std::vector<int> seen(6, 0);
  float now = 10;
  for (int box = 0; box < 200; ++box) {
    // Starts at 1 because the touch that drops the box ends the loop without being counted in it.
    // Time moves by a whole second per touch, well past the 0.15 delay.
    int touches = 1;
    while (boxes()->AddCount(now += 1) == Kind::none) ++touches;
    // Also keeps the index inside the six entries of seen.
    ASSERT_LE(touches, 4);
    ++seen[touches];
  }
  EXPECT_EQ(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[4], 0);
}

TEST_F(LuckyBoxTest, OpeningPaysAndLowersTheCountNeverBelowZero) {
  boxes()->SetParameter(Parameter(1, 1, 99, 5));
  boxes()->ResetData();
  ASSERT_EQ(boxes()->AddCount(10), Kind::normal);
  ASSERT_EQ(boxes()->PopBoxCount(), 1);

  // A group without an item pays nothing and leaves the box counted.
  EXPECT_EQ(boxes()->OpenBox(LuckyBoxProcess::RewardType::ads), nullptr);
  EXPECT_EQ(boxes()->PopBoxCount(), 1);
  EXPECT_EQ(AccountManager::Instance()->Coin(), 0);

  // Group 1103 holds 50 coins, so the count falls from 1 to 0 and the coins rise from 0 to 50.
  const itemRow* paid = boxes()->OpenBox(LuckyBoxProcess::RewardType::normal);
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->value1, 50);
  EXPECT_EQ(boxes()->PopBoxCount(), 0);
  EXPECT_EQ(AccountManager::Instance()->Coin(), 50);
  // Paid and saved; an advertisement box paid on an empty count stays at 0.
  EXPECT_NE(Prefs::GetString(AccountManager::PrefUserData).find("\"coin\":50"), std::string::npos);
  // With no box counted the reward is still paid, 50 to 100 coins, and only the count is held at
  // 0.
  boxes()->OpenBox(LuckyBoxProcess::RewardType::normal);
  EXPECT_EQ(boxes()->PopBoxCount(), 0);
  EXPECT_EQ(AccountManager::Instance()->Coin(), 100);
}

}  // namespace
