#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "account/AccountManager.h"
#include "account/HousingManager.h"

// The run's score is multiplied by the house's total level plus one.
class HouseScoreTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    LoadTable("housingFile", TableManager::Instance()->housingList);
    Groups();
    AccountManager::SetUp();
  }
  // The score after the same second of the same run with the house at `levels`.
  int ScoreWithHouse(std::initializer_list<int> levels) {
    int part = 1;
    for (int level : levels) AccountManager::Instance()->SetHouseLevel(part++, level);
    HousingManager::Instance()->LoadHousingLevelBySaveData();
    StartRun(10101, 3);
    Step(60);
    const int score = battle()->StageScore();
    battle()->TermiateBattle();
    Step();
    return score;
  }
};

TEST_F(HouseScoreTest, ScoreIsMultipliedByTheHouseTotalLevelPlusOne) {
  const int plain = ScoreWithHouse({0, 0, 0, 0, 0});
  ASSERT_GT(plain, 0);
  EXPECT_EQ(HousingManager::Instance()->ScoreScale(), 1.0f);
  const int built = ScoreWithHouse({2, 0, 1, 0, 1});
  EXPECT_EQ(HousingManager::Instance()->ScoreScale(), 5.0f);
  // Each is truncated from the same unscaled score.
  EXPECT_GE(built, plain * 5);
  EXPECT_LT(built, (plain + 1) * 5);
}
