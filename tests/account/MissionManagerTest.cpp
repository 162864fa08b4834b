#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

using MM = MissionManager;
constexpr int Perfect = int(MM::MissionType::perfect_count);

class MissionTest : public AccountFixture {
 protected:
  // A stage whose child is another id (the shipped stages are their own
  // child), and a chain that has no first row.
  void AddTestRows(TableManager& t) override {
    ASSERT_FALSE(t.stageList.SetRow("950101,50101,50199,0.0,60.0,9001,0,0,1,0\n"
                                    "950102,50101,50199,60.0,100.5,9002,0,0,1,0\n")
                     .has_value());
    ASSERT_FALSE(t.missionList.SetRow("1701,7,1700,1,0,1103,mission_desc_perfect\n").has_value());
  }
  AccountManager* account() { return AccountManager::Instance(); }
  MM* missions() { return MissionManager::Instance(); }
  const MM::MissionDataGroup& chain(int type) {
    const MM::MissionDataGroup* c = missions()->FindChain(type);
    EXPECT_NE(c, nullptr) << "no chain of type " << type;
    return c ? *c : missions()->MissionDataList().front();
  }
  const MM::MissionStageData* stage(int id) {
    for (const auto& s : missions()->MissionStageList())
      if (s.StageId() == id) return &s;
    return nullptr;
  }
  // Launches on `stored` (empty: a new player) and keeps the log lines.
  void Launch(const std::string& stored) {
    if (!stored.empty()) Prefs::SetString(AccountManager::PrefUserData, stored);
    logged.clear();
    Log::SetSink([this](Log::Level, const std::string& line) { logged.push_back(line); });
    account()->Initialize();
    Log::SetSink(nullptr);
  }
  int LinesWith(const std::string& text) const {
    return int(std::count_if(logged.begin(), logged.end(),
                             [&](const std::string& l) {
                               // The load's echo of the stored text names every id.
                               return l.find(text) != std::string::npos && l.rfind("LocalLoadData", 0) != 0;
                             }));
  }
  std::vector<std::string> logged;
};

// Perfect chain of the shipped table: 1401 (10, pays 50 coins) -> 1402 (30,
// pays 100 coins) -> 1403 (60) ... 1407 (500, last).
TEST_F(MissionTest, ChainAdvancesAndPaysEachRewardOnce) {
  Launch("");
  struct Step {
    int perfects;  // counted before collecting; -1: collect
    int row;
    MM::State state;
    int count;
    int coin;
  };
  const Step steps[] = {
      {9, 1401, MM::State::ing, 9, 0},
      {3, 1401, MM::State::reward, 12, 0},      // counting goes on past the target
      {-1, 1402, MM::State::ing, 12, 50},       // the counter is not reset along the chain
      {-1, 1402, MM::State::ing, 12, 50},       // nothing waits: nothing paid again
      {18, 1402, MM::State::reward, 30, 50},
      {-1, 1403, MM::State::ing, 30, 150},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "step to row " << s.row << " count " << s.count);
    if (s.perfects >= 0)
      missions()->ExecuteMission(Perfect, s.perfects, true);
    else
      missions()->GetReward(Perfect);
    EXPECT_EQ(chain(Perfect).Base()->id, s.row);
    EXPECT_EQ(chain(Perfect).MissionState(), s.state);
    EXPECT_EQ(chain(Perfect).Count(), s.count);
    EXPECT_EQ(account()->Coin(), s.coin);
    EXPECT_EQ(missions()->CheckAvailableReward(), s.state == MM::State::reward);
  }
  // Every collection saved: the stored record holds the chain as it stands.
  ServerUserData stored;
  std::string error;
  ASSERT_TRUE(ServerUserData::FromJson(Prefs::GetString(AccountManager::PrefUserData), stored, error));
  auto saved = std::find_if(stored.user_data.missions.begin(), stored.user_data.missions.end(),
                            [](const auto& m) { return m.mission_type_id == Perfect; });
  ASSERT_NE(saved, stored.user_data.missions.end());
  EXPECT_EQ(*saved, (ServerUserData::Mission{Perfect, 1403, "ing", 30}));
  EXPECT_EQ(stored.user_data.user.coin, 150);
}

TEST_F(MissionTest, ACounterPastTheNextTargetWaitsAtOnceAndTheLastRowEndsTheChain) {
  Launch("");
  missions()->ExecuteMission(Perfect, 35, true);
  missions()->GetReward(Perfect);
  EXPECT_EQ(chain(Perfect).Base()->id, 1402);
  EXPECT_EQ(chain(Perfect).MissionState(), MM::State::reward);
  EXPECT_EQ(chain(Perfect).Count(), 35);

  // The last row: collecting finishes the chain, and done counts nothing.
  Launch(R"({"user_data":{"missions":[{"mission_type_id":4,"current_mission_id":1407,"state":"reward",)"
         R"("count":500}]}})");
  missions()->GetReward(Perfect);
  EXPECT_EQ(chain(Perfect).MissionState(), MM::State::done);
  EXPECT_EQ(chain(Perfect).Base()->id, 1407);
  EXPECT_EQ(account()->Gem6(), 2);  // group 1162: item 162, two gem_6
  missions()->ExecuteMission(Perfect, 7, true);
  EXPECT_EQ(chain(Perfect).Count(), 500);
  EXPECT_EQ(chain(Perfect).MissionState(), MM::State::done);
}

TEST_F(MissionTest, WithoutOverCountTheCounterStopsAtTheTarget) {
  Launch("");
  missions()->ExecuteMission(Perfect, 14, false);
  EXPECT_EQ(chain(Perfect).Count(), 10);
  EXPECT_EQ(chain(Perfect).MissionState(), MM::State::reward);
}

TEST_F(MissionTest, StageChildIds) {
  Launch("");
  struct Case {
    int stage;
    int child;
    bool infinity;
    int goal;
  };
  const Case cases[] = {
      {10101, 10101, false, 300},  // the shipped stages are their own child
      {30101, 30101, true, 900},   // child 0: an Infinity stage, played under its own id
      {50101, 50199, false, 100}, // the goal is the greatest end, truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const MM::MissionStageData* s = stage(c.stage);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ChildStageId(), c.child);
    EXPECT_EQ(s->IsInfinity(), c.infinity);
    EXPECT_EQ(s->GoalDistance(), c.goal);
    EXPECT_EQ(s->CurrentStageId(), c.stage);
  }
  // Not cleared: the stage's own id stores; a child id finds nothing.
  EXPECT_FALSE(missions()->SetStageDistance(50199, 90));
  EXPECT_FALSE(missions()->SetStageDistance(50101, 60));
  EXPECT_EQ(stage(50101)->CurDistance(), 60);
  EXPECT_FALSE(missions()->SetStageDistance(50101, 40));  // below the stored one
  EXPECT_EQ(stage(50101)->CurDistance(), 60);
  EXPECT_TRUE(missions()->SetStageDistance(50101, 100));
  // Cleared: it is played and reported under the child id from now on.
  EXPECT_EQ(stage(50101)->CurrentStageId(), 50199);
  EXPECT_FALSE(missions()->SetStageDistance(50101, 180));
  EXPECT_TRUE(missions()->SetStageDistance(50199, 180));
  EXPECT_EQ(stage(50101)->CurDistance(), 180);
  missions()->SetStageHighScore(50199, 900);
  missions()->SetStageHighScore(50199, 800);
  EXPECT_EQ(stage(50101)->HighScore(), 900);
}

TEST_F(MissionTest, AStageClearCountsOnceAndTheEndingStage) {
  Launch("");
  const int Hard = int(MM::MissionType::hard_stage_clear);
  EXPECT_FALSE(missions()->IsClearEndingStage());
  missions()->ExecuteMission(Hard, 20101, 1, true);
  EXPECT_EQ(chain(Hard).MissionState(), MM::State::reward);
  missions()->SetStageDistance(20101, stage(20101)->GoalDistance());
  missions()->ExecuteMission(Hard, 20101, 1, true);  // a second clear of the same stage
  EXPECT_EQ(chain(Hard).Count(), 1);
  missions()->ExecuteMission(Hard, 10101, 1, true);  // a stage no HARD row names
  EXPECT_EQ(chain(Hard).Count(), 1);
  missions()->SetStageDistance(10304, stage(10304)->GoalDistance());
  EXPECT_TRUE(missions()->IsClearEndingStage());
}

TEST_F(MissionTest, SavedIdsThatNoLongerExist) {
  // Stage 99901 and chain 9 are gone from the tables, row 1499 from chain 4;
  // chain 7 lost its first row; stage 10101 is saved twice.
  Launch(R"({"user_data":{"stages":[{"stage_id":99901,"cur_dist":5,"score":5},)"
         R"({"stage_id":10101,"cur_dist":30,"score":70},{"stage_id":10101,"cur_dist":1,"score":1}],)"
         R"("missions":[{"mission_type_id":4,"current_mission_id":1499,"state":"reward","count":44},)"
         R"({"mission_type_id":9,"current_mission_id":1901,"state":"ing","count":3},)"
         R"({"mission_type_id":7,"current_mission_id":1701,"state":"ing","count":1},)"
         R"({"mission_type_id":1,"current_mission_id":1102,"state":"ing","count":2}]}})");
  EXPECT_EQ(stage(99901), nullptr);
  ASSERT_NE(stage(10101), nullptr);
  EXPECT_EQ(stage(10101)->CurDistance(), 30);
  EXPECT_EQ(chain(Perfect).Base()->id, 1401);
  EXPECT_EQ(chain(Perfect).MissionState(), MM::State::ing);
  EXPECT_EQ(chain(Perfect).Count(), 0);
  EXPECT_EQ(chain(1).Base()->id, 1102);  // untouched
  EXPECT_EQ(chain(1).Count(), 2);
  EXPECT_EQ(missions()->FindChain(9), nullptr);
  EXPECT_EQ(missions()->FindChain(7), nullptr);
  EXPECT_EQ(missions()->MissionDataList().size(), 6u);
  EXPECT_EQ(missions()->MissionStageList().size(), 20u);  // 19 shipped + 50101
  for (const char* line : {"99901", "stage 10101", "1499", "chain 9", "chain 7"}) EXPECT_EQ(LinesWith(line), 1) << line;

  // The record no longer holds them, so the next launch says nothing.
  const ServerUserData& record = account()->UserData();
  EXPECT_EQ(record.user_data.stages.size(), 20u);
  EXPECT_EQ(record.user_data.missions.size(), 6u);
  Launch("");
  EXPECT_EQ(LinesWith("User_Data:"), 0);
  EXPECT_EQ(missions()->MissionDataList().size(), 6u);
}

}  // namespace
