#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace {

using BattleTest = BattleFixture;

TEST_F(BattleTest, ARunStartsSpawnsAndCountsDistance) {
  Groups();
  StartRun(10101, 1, false);
  EXPECT_EQ(runLive, 0);
  ASSERT_NE(player(), nullptr);
  Step(int(BattleManager::BattleStartDelay * 60) + 2);
  EXPECT_EQ(runLive, 1);
  Step(120);
  EXPECT_GT(battle()->CurrentDistance(), 3.0f);
  Step(600);
  EXPECT_TRUE(player()->IsDead()) << "nobody steers: the first obstacle in the middle lane kills";
  EXPECT_TRUE(battle()->IsDieProcess());
  EXPECT_GT(battle()->Actors().size(), 1u);
  battle()->TermiateBattle();
  Step();
  EXPECT_EQ(BattleManager::CurrentRun(), nullptr);
}

}  // namespace
