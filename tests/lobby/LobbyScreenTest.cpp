/*
 * Checks the stage list: its order, its tabs, which run a tapped stage starts, and what the back
 * key and a mission reward do. The tests write stage entries into the user record, and the
 * distance in an entry decides whether that stage counts as cleared. The order is checked on the
 * plain function first, without a screen, and then serves as the expected value for the rows the
 * lobby really shows. In these tests difficulty 0 is hard, 1 normal and 2 endless.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "data/LocalString.h"
#include "platform/ui/Label.h"
#include "lobby/LobbyScreen.h"
#include "lobby/StageItem.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "run/BattleManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {

class LobbyScreenTest : public LobbyFixture {
 protected:
  // A normal stage whose cleared runs play another stage.
  void AddTestRows(TableManager& t) override {
    // Stage 10199 is cleared at a distance of 50 and then leads to 20101. SetRow returns a value
    // only on failure, so an empty result means that the row was accepted.
    ASSERT_FALSE(t.stageList.SetRow("1019901,10199,20101,0.0,50.0,9001,0,0,1,0\n").has_value());
  }
  // `stages`: the record's stage entries as JSON objects, in saved order.
  // The house is upgraded once: the lobby's own tutorial is over.
  void Load(const std::string& stages) {
    Prefs::SetString(AccountManager::PrefUserData,
                     R"({"user_data":{"house":{"part_lv_1":1},"stages":[)" + stages + "]}}");
    AccountManager::Instance()->Initialize();
  }
  // Asks for the order with the account's current stages and ending state, so Load has to run
  // first.
  std::vector<int> Order(int difficulty) const {
    const MissionManager* m = MissionManager::Instance();
    std::vector<int> ids;
    for (const auto* s : LobbyScreen::StageOrder(m->MissionStageList(), difficulty, m->IsClearEndingStage()))
      ids.push_back(s->StageId());
    return ids;
  }
  // The ids of the rows in the open list, from top to bottom, to compare with Order.
  static std::vector<int> Shown(const LobbyScreen& lobby) {
    std::vector<int> ids;
    for (StageItem* row : lobby.StageRows()) ids.push_back(row->StageId());
    return ids;
  }
};

// Saved out of table order on purpose: with nothing cleared the row id decides.
const char* OutOfOrder = R"({"stage_id":10102},{"stage_id":10101})";

struct OrderCase {
  const char* name;
  std::string stages;
  int difficulty;
  std::vector<int> expected;
};

// With nothing cleared the row id decides, so 10199 stands between 10103 and 10201. After one
// clear that stage comes first and the rest keep their saved order: 10103, then 10102 before 10101
// as in the record, and the added 10199 at the end. Stage 20303 stays hidden from the hard tab
// until 10304 is cleared.
TEST_F(LobbyScreenTest, StageListOrderAndFilterPerTab) {
  const std::vector<int> normal = {10101, 10102, 10103, 10199, 10201, 10202, 10203, 10301, 10302, 10303, 10304};
  const std::vector<int> hardBeforeEnding = {20101, 20102, 20201, 20301, 20302};
  const std::string cleared10103 = std::string(OutOfOrder) + R"(,{"stage_id":10103,"cur_dist":99999})";
  const std::string endingCleared = std::string(OutOfOrder) + R"(,{"stage_id":10304,"cur_dist":99999})";
  const OrderCase cases[] = {
      {"nothing cleared, normal by row id", OutOfOrder, 1, normal},
      {"nothing cleared, hard hides the after-ending stage", OutOfOrder, 0, hardBeforeEnding},
      {"endless tab", OutOfOrder, 2, {30101, 30201, 30301}},
      {"one clear comes first, the rest keep the saved order",
       cleared10103,
       1,
       {10103, 10102, 10101, 10201, 10202, 10203, 10301, 10302, 10303, 10304, 10199}},
      {"one clear elsewhere: hard in saved order", cleared10103, 0, hardBeforeEnding},
      {"ending cleared shows the after-ending stage",
       endingCleared,
       0,
       {20101, 20102, 20201, 20301, 20302, 20303}},
  };
  for (const OrderCase& c : cases) {
    Load(c.stages);
    EXPECT_EQ(Order(c.difficulty), c.expected) << c.name;
  }
}

TEST_F(LobbyScreenTest, TabIsStoredAndListShowsItsStages) {
  Load(OutOfOrder);
  // A tab stored earlier would hide the default, so the key is removed before the lobby reads it.
  Prefs::DeleteKey(LobbyScreen::PrefStageDiff);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->stageDifficulty, 1) << "no stored tab: NORMAL";
  lobby->GameStart();
  Step();
  EXPECT_TRUE(lobby->StageListOpen());
  EXPECT_EQ(Shown(*lobby), Order(1));
  lobby->OnSelectTab(0);
  Step();
  // The fallback of -1 keeps a missing key apart from the stored tab 0.
  EXPECT_EQ(Prefs::GetInt(LobbyScreen::PrefStageDiff, -1), 0);
  EXPECT_EQ(Shown(*lobby), Order(0));
}

struct StartCase {
  const char* name;
  std::string stages;
  int tapped;
  int expectedRun;
};

// A distance of 50 just reaches the limit of 10199, so its child 20101 is played. The endless
// stage has far more distance and still starts itself.
TEST_F(LobbyScreenTest, TappedStageStartsItsRunOrItsChildOnceCleared) {
  const StartCase cases[] = {
      {"not cleared plays itself", R"({"stage_id":10199})", 10199, 10199},
      {"cleared plays its child", R"({"stage_id":10199,"cur_dist":50})", 10199, 20101},
      {"endless plays itself", R"({"stage_id":30101,"cur_dist":99999})", 30101, 30101},
  };
  for (const StartCase& c : cases) {
    Load(c.stages);
    LobbyScreen* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr) << c.name;
    // Cleared to 0, so the index checked below can only come from this tap and not from the case
    // before.
    BattleManager::Instance()->SetCurrentStageIndex(0);
    lobby->OnClickStage(c.tapped);
    EXPECT_EQ(BattleManager::Instance()->CurrentStageIndex(), c.expectedRun) << c.name;
    EXPECT_TRUE(lobby->Starting()) << c.name;
    // The run is asked for about 3 s after the tap: at 2.9 s the lobby must still be current, and
    // at 3.5 s it must not be.
    StepSeconds(2.9f);
    EXPECT_EQ(ScreenManager::Instance()->current(), lobby) << c.name << ": still in the lobby before 3 s";
    StepSeconds(0.6f);
    EXPECT_NE(ScreenManager::Instance()->current(), lobby) << c.name << ": the run is asked for";
  }
}

// One press does one thing. The first closes the list without a question, and only the second,
// with nothing left to close, asks whether to quit.
TEST_F(LobbyScreenTest, BackKeyClosesStageListThenAsksToQuit) {
  Load(OutOfOrder);
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->GameStart();
  Step();
  ASSERT_TRUE(lobby->StageListOpen());
  Back();
  EXPECT_FALSE(lobby->StageListOpen());
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::MsgBox)) << "closing the list asks nothing";
  Back();
  ASSERT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::MsgBox));
  auto* box = UIPopupManager::Instance()->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labelContents->text(), LocalString::Get("text_quit_game"));
}

}  // namespace

namespace {

TEST_F(LobbyScreenTest, MissionRewardIsPaidFromTheListAndTheBadgeFollows) {
  // Written directly because Load fills in stages only. The mission is saved in the state
  // "reward", so the badge must be on as soon as the lobby opens.
  Prefs::SetString(AccountManager::PrefUserData,
                   R"({"user_data":{"house":{"part_lv_1":1},"missions":[)"
                   R"({"mission_type_id":5,"current_mission_id":1501,"state":"reward","count":1}]}})");
  AccountManager::Instance()->Initialize();
  LobbyScreen* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->goMissionBadge, nullptr);
  EXPECT_TRUE(lobby->goMissionBadge->activeSelf()) << "a reward waits";
  lobby->OnMissionSelected();
  Step();
  ASSERT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::Mission));
  // Takes the mission type, 5, and not the mission id 1501; the saved entry is looked up by the
  // same type below.
  lobby->OnGetMissionReward(5);
  Step();
  const auto* saved = AccountManager::Instance()->FindMission(5);
  ASSERT_NE(saved, nullptr);
  EXPECT_NE(saved->state, "reward") << "paid and moved on";
  EXPECT_FALSE(lobby->goMissionBadge->activeSelf()) << "nothing waits after the payment";
}

}  // namespace
