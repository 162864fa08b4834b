/*
 * Plays the battle result popup against test boxes with known contents and checks payment, saved
 * data, gem slots, animation timing and closing. A test opens the popup through one helper, which
 * hands the run's values to Set; account and mission changes are expected at that moment, while
 * labels, box picture and buttons follow as frames are stepped. Tests therefore read balances or
 * the stored JSON right after opening, and step time before reading most visuals. The account and
 * popup managers are singletons, so a result must be closed and stepped before the next one opens
 * in the same test.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Popup_BattleResult.h"
#include "ui/UIPopupManager.h"

namespace {

// Boxes whose draws are certain: 9001 always gives 3 x gem_2; 9005..9010
// give one gem of kind 1..6; 9002 draws a missing item, 9003 a coin item,
// 9004 names a group that does not exist.
class BattleResultTest : public ScreensFixture {
 protected:
  // A box row leads to an item row through its group number: box 9005 names group 905, whose row
  // 90501 holds item 111, which pays one gem_1. SetRow returns a value only on failure, so an
  // empty result means the rows were accepted.
  void AddTestRows(TableManager& t) override {
    ASSERT_FALSE(t.heroList
                     .SetRow("9001,Char/Item/box,1,901,1,1,,,\n"
                             "9002,Char/Item/box,1,902,1,1,,,\n"
                             "9003,Char/Item/box,1,903,1,1,,,\n"
                             "9004,Char/Item/box,1,904,1,1,,,\n"
                             "9005,Char/Item/box,1,905,1,1,,,\n"
                             "9006,Char/Item/box,1,906,1,1,,,\n"
                             "9007,Char/Item/box,1,907,1,1,,,\n"
                             "9008,Char/Item/box,1,908,1,1,,,\n"
                             "9009,Char/Item/box,1,909,1,1,,,\n"
                             "9010,Char/Item/box,1,910,1,1,,,\n")
                     .has_value());
    ASSERT_FALSE(t.game_itemList
                     .SetRow("90101,901,122,1\n90201,902,99999,1\n90301,903,101,1\n"
                             "90501,905,111,1\n90601,906,121,1\n90701,907,131,1\n"
                             "90801,908,141,1\n90901,909,151,1\n91001,910,161,1\n")
                     .has_value());
  }
  // Initialize comes after the base set-up. The tests count on zero coins and gems from here on.
  void SetUp() override {
    ScreensFixture::SetUp();
    AccountManager::Instance()->Initialize();
  }
  // A failed lookup is reported with EXPECT because gtest's fatal assertions need a void function,
  // so callers that use the pointer check it themselves. 10101 is the stage id that the mission
  // list is later checked against. In the data, the first value is the score, the second the coins
  // and the fourth the distance.
  Popup_BattleResult* Open(const BattleResultData& data, bool isClear, std::vector<int> boxes, int perfects = 0) {
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_BattleResult>(PopupType::BattleResult);
    EXPECT_NE(popup, nullptr);
    if (popup) popup->Set(data, isClear, {10101, std::move(boxes), perfects});
    return popup;
  }
  // Index k holds gem_(k+1), the same zero-based kind that SlotOfKind takes.
  static std::array<int, 6> Gems() {
    AccountManager* a = AccountManager::Instance();
    return {a->Gem1(), a->Gem2(), a->Gem3(), a->Gem4(), a->Gem5(), a->Gem6()};
  }
  // The gem numbers are what this result alone adds, not running totals, so a case stays valid
  // wherever it stands in the list.
  struct SettleCase {
    const char* what;
    std::vector<int> boxes;
    std::array<int, 6> gems;  // balance changes after Set
    int slotsUsed;
  };
  // Runs results one after another on one account; each pays at once.
  void Settle(const std::vector<SettleCase>& cases);
  // Parses the saved preference string instead of asking the manager, so a change that was made in
  // memory but never saved fails the check.
  static nlohmann::json Stored() {
    return nlohmann::json::parse(Prefs::GetString(AccountManager::PrefUserData))["user_data"];
  }
};

void BattleResultTest::Settle(const std::vector<SettleCase>& cases) {
  int coinsBefore = 0;
  std::array<int, 6> gemsBefore{};
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Popup_BattleResult* popup = Open({700, 55, 15, 120}, false, c.boxes);
    ASSERT_NE(popup, nullptr);
    // Paid and saved before anything moves.
    EXPECT_EQ(AccountManager::Instance()->Coin(), coinsBefore + 55);
    // Balances carry over between cases, so the gain is the difference. In the second gem case
    // gem_2 goes from 9 to 10, which counts as 1.
    std::array<int, 6> gems = Gems();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(gems[k] - gemsBefore[k], c.gems[k]) << "gem_" << k + 1;
    EXPECT_EQ(Stored()["user"]["coin"], coinsBefore + 55);
    coinsBefore += 55;
    gemsBefore = gems;

    StepSeconds(3.9f);
    EXPECT_TRUE(popup->presentationDone());
    int used = 0;
    for (int kind = 0; kind < 6; ++kind) {
      int slot = popup->SlotOfKind(kind);
      // A negative slot means the kind was not won and takes no slot.
      if (slot < 0) continue;
      ++used;
      EXPECT_EQ(popup->slotValue(slot).curValue, c.gems[kind]) << "kind " << kind;
      EXPECT_EQ(popup->labelBox[size_t(slot)]->text(), std::to_string(c.gems[kind]));
    }
    EXPECT_EQ(used, c.slotsUsed);
    // Each row's shown slots sit centred under the box.
    for (size_t first : {size_t(0), size_t(Popup_BattleResult::SlotsPerRow)}) {
      float sum = 0;
      // The second row may hold fewer slots than SlotsPerRow, hence the size check. Positions that
      // balance around zero add up to zero; a single slot must sit at x = 0, and a row with none
      // shown passes as well.
      for (size_t i = first; i < first + Popup_BattleResult::SlotsPerRow && i < popup->gemSlot.size(); ++i)
        if (popup->gemSlot[i]->activeSelf()) sum += popup->gemSlot[i]->transform()->localPosition().x;
      EXPECT_NEAR(sum, 0, 0.01f) << "row from slot " << first;
    }
    EXPECT_EQ(popup->goGemRow2->activeSelf(), c.slotsUsed > 4);
    // Depends on the box list, not on the winnings: boxes that yield no gem still hide the "no
    // boxes" notice.
    EXPECT_EQ(popup->emptyResultBox->activeSelf(), c.boxes.empty());
    EXPECT_EQ(popup->labelScore->text(), "700");
    EXPECT_EQ(popup->labelDistance->text(), "120m");
    popup->ClosePopup(true);
    Step();
  }
}

TEST_F(BattleResultTest, SettlementOfBoxesWithGems) {
  Settle({
      {"three gem_2 boxes share a slot", {9001, 9001, 9001}, {0, 9, 0, 0, 0, 0}, 1},
      {"six kinds use six slots", {9005, 9006, 9007, 9008, 9009, 9010, 9005}, {2, 1, 1, 1, 1, 1}, 6},
  });
}

// 9002 leads to item 99999 and 123456 has no row among those added here. 9003 holds a coin item,
// yet the coin total must still grow by exactly the run's 55.
TEST_F(BattleResultTest, SettlementWithoutGems) {
  Settle({
      {"no box", {}, {0, 0, 0, 0, 0, 0}, 0},
      {"boxes without a gem give nothing", {9002, 9003, 9004, 123456}, {0, 0, 0, 0, 0, 0}, 0},
  });
}

TEST_F(BattleResultTest, NoBoxShowsTheButtonsAfterTheCoins) {
  Popup_BattleResult* popup = Open({0, 10, 0, 30}, true, {});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->emptyResultBox->activeSelf());
  EXPECT_FALSE(popup->labelBoxCount->gameObject()->activeSelf());  // "no boxes", not also "x0"
  // The two steps bracket the moment the buttons appear: hidden at 0.55 s, shown by 0.65 s.
  StepSeconds(0.55f);
  EXPECT_FALSE(popup->buttonRoot->activeSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(popup->buttonRoot->activeSelf());
  StepSeconds(1);
  EXPECT_EQ(popup->labelScore->text(), "0");  // a zero score stays "0"
  EXPECT_EQ(popup->labelCoin->text(), "10");
}

// Two calls fall in the same frame and a third comes a frame later, so both an immediate and a
// late repeat must be ignored. Coins go from 40 to 80, gem_1 from 1 to 2 and gem_2 from 3 to 6.
TEST_F(BattleResultTest, DoubleRewardPaysExactlyOnceMore) {
  Popup_BattleResult* popup = Open({900, 40, 10, 200}, true, {9001, 9005});
  ASSERT_NE(popup, nullptr);
  StepSeconds(3.9f);
  popup->OnDoubleReward();
  popup->OnDoubleReward();
  Step();
  popup->OnDoubleReward();
  EXPECT_EQ(AccountManager::Instance()->Coin(), 80);
  EXPECT_EQ(Gems(), (std::array<int, 6>{2, 6, 0, 0, 0, 0}));
  EXPECT_FALSE(popup->adsButtonObj->activeSelf());
  EXPECT_TRUE(popup->doubleObj->activeSelf());
  EXPECT_EQ(popup->labelCoin->text(), "80");
  EXPECT_EQ(popup->labelBox[size_t(popup->SlotOfKind(1))]->text(), "6");
  // In the stored record at once.
  EXPECT_EQ(Stored()["user"]["coin"], 80);
  EXPECT_EQ(Stored()["user"]["gem_2"], 6);
}

TEST_F(BattleResultTest, FailedStageStillRecordsBestValues) {
  // An earlier best of 500 shows that 1200 replaces it, rather than merely filling an empty
  // record.
  AccountManager::Instance()->SetHighScore(500);
  Open({1200, 30, 5, 140}, false, {}, 11);
  nlohmann::json data = Stored();
  EXPECT_EQ(data["user"]["score"], 1200);
  // Held by reference and read again after the second result, so the list must keep its entries in
  // place between the two.
  const auto& entry = MissionManager::Instance()->MissionStageList()[0];
  ASSERT_EQ(entry.StageId(), 10101);
  EXPECT_EQ(entry.CurDistance(), 140);
  EXPECT_EQ(entry.HighScore(), 1200);
  EXPECT_EQ(data["stages"][0]["cur_dist"], 140);
  // The run's perfects counted towards the perfect chain.
  for (const auto& m : data["missions"])
    if (m["mission_type_id"] == 4) {
      EXPECT_EQ(m["count"], 11);
    }

  // A worse run keeps the best ones.
  auto* popup = UIPopupManager::Instance()->GetPopup<Popup_BattleResult>(PopupType::BattleResult);
  popup->ClosePopup(true);
  Step();
  Open({300, 30, 5, 60}, false, {});
  EXPECT_EQ(AccountManager::Instance()->HighScore(), 1200);
  EXPECT_EQ(entry.CurDistance(), 140);
}

TEST_F(BattleResultTest, CloseHandsTheClearFlagToTheScreenOnce) {
  std::vector<bool> exits;
  Popup_BattleResult* popup = Open({100, 1, 0, 10}, true, {9001});
  ASSERT_NE(popup, nullptr);
  popup->exitBattleResult = [&](bool isEvent) { exits.push_back(isEvent); };
  StepSeconds(0.3f);  // still counting: closing early loses nothing
  // Both ways of closing are used back to back, but the callback may run only once.
  popup->OnAndroidEscape();
  popup->OnClose();
  Step(20);
  EXPECT_EQ(exits, std::vector<bool>{true});
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::BattleResult));
  EXPECT_EQ(AccountManager::Instance()->Gem2(), 3);
}

TEST_F(BattleResultTest, GemsInFlightGoBackWhenTheResultCloses) {
  Popup_BattleResult* popup = Open({100, 1, 0, 10}, true, {9005, 9006, 9007});
  ASSERT_NE(popup, nullptr);
  auto flying = [&] {
    int n = 0;
    // The comparison adds 1 for each child whose name contains "ResultGem".
    for (const auto& c : popup->goGemRoot->children()) n += c->name().find("ResultGem") != std::string::npos;
    return n;
  };
  StepSeconds(2.85f);  // the gems are on their way
  EXPECT_GT(flying(), 0);
  popup->OnClose();
  Step(20);
  EXPECT_EQ(flying(), 0);
}

TEST_F(BattleResultTest, BoxPicturesLoadClosedThenOpenAndClosedAgainOnTheNextResult) {
  auto picture = [](Popup_BattleResult* p) { return p->resultBoxImage->sprite().path; };
  auto loads = [](const std::string& path) {
    float w = 0, h = 0;
    return TextureCache::NaturalSize(path, w, h);
  };
  Popup_BattleResult* popup = Open({100, 1, 0, 10}, true, {9005});
  ASSERT_TRUE(popup && popup->resultBoxImage);
  // A copy, since the popup changes its sprite later and the next result is compared with this
  // path.
  const std::string closed = picture(popup);
  EXPECT_TRUE(loads(closed)) << closed;
  StepSeconds(2.0f);  // opened at 1.6 s
  EXPECT_EQ(picture(popup), Popup_BattleResult::OpenBoxSprite);
  EXPECT_TRUE(loads(picture(popup)));
  popup->OnClose();
  Step(20);
  popup = Open({100, 1, 0, 10}, true, {9005});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(picture(popup), closed);
}

TEST_F(BattleResultTest, AutoplayClosesTheResult) {
  LaunchOptions::Get().autoplay = true;
  std::vector<bool> exits;
  Popup_BattleResult* popup = Open({100, 1, 0, 10}, false, {});
  ASSERT_NE(popup, nullptr);
  popup->exitBattleResult = [&](bool isEvent) { exits.push_back(isEvent); };
  // 0.6 s plus 1.5 s makes 2.1 s: nothing has closed at 2.0 s, and by 2.3 s it has. The flag is
  // false because the stage was not cleared.
  StepSeconds(2.0f);  // buttons at 0.6 s, closed 1.5 s later
  EXPECT_TRUE(exits.empty());
  StepSeconds(0.3f);
  EXPECT_EQ(exits, std::vector<bool>{false});
}

// The numbers pop in by scale as they finish counting: every frame of the
// presentation, each number stays inside its row.
TEST_F(BattleResultTest, NumbersPopInsideTheirRows) {
  Popup_BattleResult* popup = Open({128400, 35600, 1280, 41200}, true, {});
  ASSERT_NE(popup, nullptr);
  int popped = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    for (Label* value : {popup->labelScore, popup->labelDistance, popup->labelCoin}) {
      SCOPED_TRACE(value->gameObject()->name() + " of " + value->gameObject()->parent()->name() + ", frame " +
                   std::to_string(frame));
      auto* rect = value->gameObject()->GetComponent<RectTransform>();
      const Rect row = value->gameObject()->parent()->GetComponent<RectTransform>()->screenRect();
      // Dividing by 560 gives the screen's own scale, and the 1% margin absorbs rounding. A row
      // 840 wide on screen means 1.5, so a label counts as popped above 1.515.
      if (rect->screenScale().x > row.width / 560 * 1.01f) ++popped;  // rows are 560 wide at scale 1
      // Right-aligned and centred vertically in the label's (scaled) rectangle.
      const Rect r = rect->screenRect();
      const Vec2 text = value->renderedSize();
      const float right = r.x + r.width, cy = r.y + r.height * 0.5f;
      // The text grows leftwards from the right edge, so its left end is the right edge minus its
      // width; vertically it extends half its height either way from the centre.
      EXPECT_GE(right - text.x, row.x);
      EXPECT_LE(right, row.x + row.width);
      EXPECT_GE(cy - text.y * 0.5f, row.y);
      EXPECT_LE(cy + text.y * 0.5f, row.y + row.height);
    }
  }
  // Without this the row checks could pass on numbers that never grew. Each label counts once per
  // enlarged frame, so more than six is far below three labels over 90 frames.
  EXPECT_GT(popped, 6);  // the pops were seen
}

}  // namespace
