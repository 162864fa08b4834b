/*
 * Stores a player's progress as JSON in Prefs, lets AccountManager load it, fills a pooled lobby
 * row for one stage, and compares what the row shows with a table of expected values. The order
 * matters: the JSON is written before Initialize, and Initialize runs before Fill. One row is
 * taken from UIPool for each case and handed back at the end of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "data/LocalString.h"
#include "lobby/StageItem.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Label.h"
#include "ui/StateToggle.h"
#include "ui/UIPool.h"

namespace {

class StageItemTest : public ScreensFixture {
 protected:
  // SetRow answers with a value when it refuses the text, so a malformed row stops the setup here.
  void AddTestRows(TableManager& t) override {
    LoadTable("stage_rewardFile", t.stage_rewardList);
    // 10199: no stage reward row; 10198: unlocked by a stage that has no entry, an event flag.
    ASSERT_FALSE(t.stageList
                     .SetRow("1019901,10199,20101,0.0,50.0,9001,0,0,1,0\n"
                             "1019801,10198,20101,0.0,50.0,9001,77777,0,1,1\n")
                     .has_value());
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    LocalString::ForceInitialize(LocalString::Language::en);
  }
  // Gives null when the stage is not in the mission list, the pool has no such prefab, or the
  // prefab carries no StageItem, so callers must check before use. The services go in before Set,
  // and the tap callback does nothing.
  StageItem* Fill(int stageId) {
    const auto& list = MissionManager::Instance()->MissionStageList();
    for (const auto& s : list)
      if (s.StageId() == stageId) {
        GameObject* go = UIPool::Instance()->Get("UI/Prefab/StageItem", nullptr);
        auto* item = go ? go->GetComponent<StageItem>() : nullptr;
        if (!item) return nullptr;
        LobbyServices services;
        services.missions = MissionManager::Instance();
        item->UseServices(services);
        item->Set(s, list, [](int) {});
        return item;
      }
    return nullptr;
  }
};

TEST_F(StageItemTest, RowShowsNameStyleRewardsLockAndMissionMarks) {
  // An entry of -1 in slots means no reward in that place. An empty reward also means that the
  // reward toggle must be hidden.
  struct Case {
    const char* note;
    const char* stages;
    int normalChainAt;  // current row of the normal_stage_clear chain
    int stage;
    std::string name;
    int style;
    std::vector<int> slots;
    bool locked, goal, checked, event, notEndless;
    std::string reward;
  };
  const Case cases[] = {
      {"first stage, nothing cleared", "", 1501, 10101, "Sunny Meadow", 0, {1, 2, -1}, false, true, false, false, true,
       "x100"},
      {"the mission has passed it", R"({"stage_id":10101,"cur_dist":99999})", 1503, 10101, "Sunny Meadow", 0,
       {1, 2, -1}, false, false, true, false, true, "x100"},
      // A later stage of the chain shows its reward too, without a check mark.
      {"second map, unlock stage not cleared", "", 1501, 10201, "Crystal Cave", 1, {1, 2, 3}, true, true, false, false,
       true, "x300"},
      {"second map, unlock stage cleared", R"({"stage_id":10103,"cur_dist":99999})", 1501, 10201, "Crystal Cave", 1,
       {1, 2, 3}, false, true, false, false, true, "x300"},
      {"no stage reward row", "", 1501, 10199, "STAGE 10199", 2, {-1, -1, -1}, false, true, false, false, true, ""},
      {"unlock stage without entry, event flag", "", 1501, 10198, "STAGE 10198", 2, {-1, -1, -1}, false, true, false,
       true, true, ""},
      {"endless: best score, never a goal", "", 1501, 30101, "Endless Meadow", 0, {1, 2, -1}, true, false, false,
       false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // An empty stages text gives "stages":[], a player who has played nothing. The chain position
    // decides goal against check mark: for stage 10101, mission 1501 expects the goal, 1503 the
    // check mark.
    Prefs::SetString(AccountManager::PrefUserData,
                     std::string(R"({"user_data":{"stages":[)") + c.stages +
                         R"(],"missions":[{"mission_type_id":5,"current_mission_id":)" +
                         std::to_string(c.normalChainAt) + R"(,"state":"ing","count":0}]}})");
    // Loading again for each case replaces the progress of the case before.
    AccountManager::Instance()->Initialize();
    StageItem* item = Fill(c.stage);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->labelText->text(), c.name);
    EXPECT_EQ(item->titleLabel->Selected(), c.style);
    EXPECT_EQ(item->RewardSlots(), c.slots);
    EXPECT_EQ(item->Locked(), c.locked);
    EXPECT_EQ(item->goGoalRoot->activeSelf(), c.goal);
    // Goal and score share one place in the row, so exactly one of them is active.
    EXPECT_EQ(item->goScoreRoot->activeSelf(), !c.goal);
    EXPECT_EQ(item->Checked(), c.checked);
    if (c.checked) {
      EXPECT_FALSE(item->goClearTextObj[1]->activeSelf());
    }
    EXPECT_EQ(item->goEventFlag->activeSelf(), c.event);
    EXPECT_EQ(item->goInfinity[0]->activeSelf(), c.notEndless);
    EXPECT_EQ(item->labelItemCount->text(), c.reward);
    EXPECT_EQ(item->rewardToggle->gameObject()->activeSelf(), !c.reward.empty());
    // The next case may get this same object back, so Set has to overwrite whatever the last case
    // left switched on.
    UIPool::Instance()->Return("UI/Prefab/StageItem", item->gameObject(), false);
  }
}

}  // namespace
