/*
 * Checks the mission popup against a fixed set of saved chains, and then the advertisement boxes
 * and the reward label of the lobby. The fixture stores the chains, loads them into the account
 * and opens the popup with a callback that pays a reward and fills the list again, so a button
 * press runs the whole circle from row to manager and back to the rows. Rows, boxes and labels
 * come from shared pools, so the tests also check that they go back and carry nothing over from
 * their last use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "data/LocalString.h"
#include "lobby/AdsBox.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/LuckyBoxProcess.h"
#include "lobby/MissionItem.h"
#include "lobby/Popup_Mission.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "resources/InstanceManager.h"
#include "ui/StateToggle.h"
#include "ui/UIPool.h"
#include "ui/UIPopupManager.h"

namespace {

using MM = MissionManager;

class MissionPopupTest : public ScreensFixture {
 protected:
  // The perfect chain's first reward group names no item.
  void AddTestRows(TableManager& t) override {
    // SetRow() returns a value only when it refuses the row. Group 9999 is what later gives the
    // perfect chain an empty reward text.
    ASSERT_FALSE(t.missionList.SetRow("1401,4,0,10,0,9999,mission_desc_perfect\n").has_value());
  }
  // Chains in saved order: perfect (ing), normal clear (reward), retry
  // (done), housing (reward), hard (ing), costume (ing).
  void SetUp() override {
    ScreensFixture::SetUp();
    previousLanguage = LocalString::CurrentLanguage();
    LocalString::ForceInitialize(LocalString::Language::en);
    // The user data has to be in the preferences before Initialize() below, which builds the
    // chains from it. The order of this list matters, as the popup keeps it among chains of equal
    // state.
    Prefs::SetString(AccountManager::PrefUserData,
                     R"({"user_data":{"missions":[)"
                     R"({"mission_type_id":4,"current_mission_id":1401,"state":"ing","count":7},)"
                     R"({"mission_type_id":5,"current_mission_id":1501,"state":"reward","count":1},)"
                     R"({"mission_type_id":1,"current_mission_id":1106,"state":"done","count":25},)"
                     R"({"mission_type_id":2,"current_mission_id":1201,"state":"reward","count":1},)"
                     R"({"mission_type_id":0,"current_mission_id":1001,"state":"ing","count":0},)"
                     R"({"mission_type_id":3,"current_mission_id":1301,"state":"ing","count":0}]}})");
    AccountManager::Instance()->Initialize();
  }
  void TearDown() override {
    // The language is shared by the whole process, so it is put back before the base fixture is
    // taken down.
    LocalString::ForceInitialize(previousLanguage);
    ScreensFixture::TearDown();
  }
  // Uses EXPECT because a function that returns a value cannot use ASSERT; the null check before
  // Set() and the caller's own assert cover a failed opening.
  Popup_Mission* Open() {
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_Mission>(PopupType::Mission);
    EXPECT_NE(popup, nullptr);
    // What the lobby does with a row's button: pay, then fill the list again.
    onReward = [this](int type) {
      asked.push_back(type);
      MissionManager::Instance()->GetReward(type);
      // Looks the popup up again because it may have closed by the time a reward is paid.
      if (auto* p = UIPopupManager::Instance()->GetPopup<Popup_Mission>(PopupType::Mission)) p->Set(onReward);
    };
    if (popup) popup->Set(onReward);
    Step();
    return popup;
  }
  // The chain types in the order the rows are listed.
  static std::vector<int> Types(const Popup_Mission& popup) {
    std::vector<int> types;
    for (MissionItem* row : popup.Rows()) types.push_back(row->Type());
    return types;
  }
  std::vector<int> asked;
  // A member, not a local, so that the callback can hand itself to the popup again after each
  // payment.
  std::function<void(int)> onReward;
  LocalString::Language previousLanguage = LocalString::Language::ko;
};

TEST_F(MissionPopupTest, RowsListWaitingRewardsFirstAndShowTheirState) {
  Popup_Mission* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Saved order is 4, 5, 1, 2, 0, 3. Waiting rewards come first (5, 2), then running chains (4, 0,
  // 3), then finished ones (1), each group in saved order.
  EXPECT_EQ(Types(*popup), (std::vector<int>{5, 2, 4, 0, 3, 1}));
  struct Case {
    int type;
    const char* desc;
    const char* progress;
    float fill;
    bool button, cleared;
    // The look chosen on the reward toggle: 0 for coins, 6 for gem_6, and -1 when the toggle is
    // hidden.
    int token;
    const char* reward;
  };
  const Case cases[] = {
      {5, "Clear your first NORMAL stage", "1/1", 1.0f, true, false, 0, "x100"},  // group 1104
      {4, "Land 10 PERFECT hits", "7/10", 0.7f, false, false, -1, ""},           // group 9999: no reward shown
      {1, "Revive 25 times by watching ads", "25/25", 1.0f, true, true, 6, "x2"},  // group 1162: 2 x gem_6
  };
  // Rows are found by type, so this check does not depend on the order tested above.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MissionItem* row = nullptr;
    for (MissionItem* r : popup->Rows())
      if (r->Type() == c.type) row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->labelDesc->text(), c.desc);
    EXPECT_EQ(row->labelProgress->text(), c.progress);
    EXPECT_FLOAT_EQ(row->progressSlider->fillAmount, c.fill);
    EXPECT_EQ(row->getButton->activeSelf(), c.button);
    EXPECT_EQ(row->clearRoot->activeSelf(), c.cleared);
    EXPECT_EQ(row->rewardToggle->gameObject()->activeSelf(), c.token >= 0);
    // A hidden toggle has no meaningful selection, so it is compared only when a reward is shown.
    if (c.token >= 0) EXPECT_EQ(row->rewardToggle->Selected(), c.token);
    EXPECT_EQ(row->labelItemCount->text(), c.reward);
  }
}

TEST_F(MissionPopupTest, ARowFilledAgainKeepsNothingOfTheChainBefore) {
  GameObject* go = UIPool::Instance()->Get(Popup_Mission::ItemPath, nullptr);
  ASSERT_NE(go, nullptr);
  auto* row = go->GetComponent<MissionItem>();
  ASSERT_NE(row, nullptr);
  // The first chain fills in a reward and the second has none, so the amount and the toggle must
  // be cleared by Set() itself. The row comes straight from the pool, without a popup.
  row->Set(*MissionManager::Instance()->FindChain(5), nullptr);
  EXPECT_EQ(row->labelItemCount->text(), "x100");
  row->Set(*MissionManager::Instance()->FindChain(4), nullptr);
  EXPECT_EQ(row->labelItemCount->text(), "");
  EXPECT_FALSE(row->rewardToggle->gameObject()->activeSelf());
}

TEST_F(MissionPopupTest, TheGetButtonPaysOnceAndTheListIsFilledAgain) {
  Popup_Mission* popup = Open();
  ASSERT_NE(popup, nullptr);
  const size_t pooledRows = popup->Rows().size();
  MissionItem* first = popup->Rows().front();
  ASSERT_EQ(first->Type(), 5);
  // The press calls onReward, which pays 100 coins and calls Set() on the popup while the press is
  // still being handled.
  first->getButton->GetComponent<Button>()->Press();
  EXPECT_EQ(asked, (std::vector<int>{5}));
  EXPECT_EQ(AccountManager::Instance()->Coin(), 100);
  // The normal chain moved on to 1502 (count 2) and waits no more.
  EXPECT_EQ(MissionManager::Instance()->FindChain(5)->Base()->id, 1502);
  // Chain 5 no longer waits, so it drops from the front to its saved place among the running
  // chains, between 4 and 0.
  EXPECT_EQ(Types(*popup), (std::vector<int>{2, 4, 5, 0, 3, 1}));
  // The rows were reused, not made again.
  EXPECT_EQ(popup->Rows().size(), pooledRows);
  // Nothing lies unused in the pool while the list is shown; a refill that took new rows without
  // reusing the old ones would leave some here.
  EXPECT_EQ(UIPool::Instance()->QueuedCount(Popup_Mission::ItemPath), 0u);
  // Closing gives every row back to the pool.
  popup->OnClose();
  Step(30);
  EXPECT_EQ(UIPool::Instance()->QueuedCount(Popup_Mission::ItemPath), pooledRows);
}

TEST_F(MissionPopupTest, AdvertisementBoxesReportTheirTapOnce) {
  LuckyBoxProcess* boxes = LuckyBoxProcess::Instance();
  std::vector<std::pair<int, GameObject*>> taps;
  auto cb = [&](int type, GameObject* box) { taps.push_back({type, box}); };
  GameObject* house = boxes->RunGoltangBox(cb, 1);
  ASSERT_NE(house, nullptr);
  EXPECT_TRUE(InstanceManager::Instance()->IsActivated(house));
  // A second house box replaces the first.
  GameObject* again = boxes->RunGoltangBox(cb, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(boxes->GoltangBox(), again);
  // The pool may hand out the same object again. Then the first box is active because it is the
  // second one; if they differ, the first must have gone back.
  EXPECT_EQ(InstanceManager::Instance()->IsActivated(house), house == again);

  GameObject* costume = boxes->RunCostumeBox(cb, 2);
  ASSERT_NE(costume, nullptr);
  costume->GetComponent<AdsBox>()->OnTouch();
  costume->GetComponent<AdsBox>()->OnTouch();  // already gone back: nothing more
  // Stops here unless exactly one tap came, since the next lines read the first entry.
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].first, 2);
  EXPECT_EQ(taps[0].second, costume);
  EXPECT_FALSE(InstanceManager::Instance()->IsActivated(costume));

  // The house box's flight ends by itself and takes it back to the pool.
  StepSeconds(6.5f);
  EXPECT_FALSE(InstanceManager::Instance()->IsActivated(again));
  boxes->Release();
  EXPECT_EQ(boxes->GoltangBox(), nullptr);
  // A flight that ends by itself, and Release(), report no tap.
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MissionPopupTest, TheLuckyBoxLabelShowsThePaidAmountAndGoesBack) {
  GameObject* go = InstanceManager::Instance()->GetFromResources(LuckboxLabel::Path);
  ASSERT_NE(go, nullptr);
  auto* label = go->GetComponent<LuckboxLabel>();
  ASSERT_NE(label, nullptr);
  itemRow gem;
  gem.type = "gem_3";
  gem.value1 = 4;
  label->Set(gem);
  EXPECT_EQ(label->labelCount->text(), "+4");
  EXPECT_EQ(label->toggle->Selected(), 3);
  // Waits by the label's own lifetime plus a small margin, so a changed lifetime needs no change
  // here.
  StepSeconds(label->lifetime + 0.2f);
  EXPECT_FALSE(InstanceManager::Instance()->IsActivated(go));
}

}  // namespace
