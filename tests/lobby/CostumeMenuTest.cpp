/*
 * Drives the lobby's costume menu on the real screens and checks trying on, wearing, buying and
 * how the icons look. A test stores an account record with Load, opens the menu with
 * OpenCostumeMenu, then calls the icon handlers directly and reads the outcome from the account,
 * the icons and the saved text. Load has to come first, since the owned costumes decide the order
 * and looks of the list. Comparing the saved text before and after an action shows whether it
 * stored anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "account/AccountManager.h"
#include "account/CostumeItemData.h"
#include "data/LocalString.h"
#include "lobby/ItemIcon.h"
#include "lobby/LobbyScreen.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "resources/ItemIconManager.h"
#include "ui/GlobalUtils.h"
#include "ui/ScreenManager.h"
#include "ui/StateToggle.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {

// The lobby with the shipped costume tables, plus a costume without an icon.
class CostumeMenuTest : public ScreensFixture {
 protected:
  // Id of the row added in AddTestRows. At 50 coins it is the cheapest costume for sale in the
  // purchase test, so it heads the unowned part of the list there.
  static constexpr int NoIconCostume = 9101;
  void AddTestRows(TableManager& t) override {
    LoadTable("costumeFile", t.costumeList);
    LoadTable("costume_nameFile", t.costume_nameList);
    LoadTable("stage_rewardFile", t.stage_rewardList);
    // SetRow returns a value when it rejects a row, so an empty result means the row was taken.
    // Only the first price is filled in, 50 coins, which the one-price case of ItemIconLooks
    // relies on.
    ASSERT_FALSE(t.costumeList.SetRow("9101,Char/Costume/miner,,1,coin,50,,0\n").has_value());
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    GlobalUtils::Instance()->Initialize();
    LocalString::ForceInitialize(LocalString::Language::en);
  }
  // `user`: the record's user fields, `items`: its saved costume ids.
  void Load(const std::string& user, const std::string& items = "") {
    // Both arguments are pasted into the JSON as they are, so they bring their own quotes and
    // commas but no enclosing brackets: "coin":0 without items gives
    // {"user_data":{"user":{"coin":0},"items":[]}}. The text must be stored before Initialize,
    // which takes the account from it.
    Prefs::SetString(AccountManager::PrefUserData,
                     R"({"user_data":{"user":{)" + user + R"(},"items":[)" + items + "]}}");
    AccountManager::Instance()->Initialize();
  }
  LobbyScreen* OpenCostumeMenu() {
    ScreenManager::Instance()->Set(ScreenState::Lobby);
    LobbyScreen* lobby = nullptr;
    // The cast gives null while another screen is current. The limit of 120 steps turns a lobby
    // that never arrives into a null result, which the tests assert on, instead of an endless
    // loop.
    for (int i = 0; i < 120 && !lobby; ++i) {
      lobby = dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current());
      Step();
    }
    if (!lobby) return nullptr;
    Step(30);  // the fade back in
    lobby->OpenCostumeMenu();
    Step();
    return lobby;
  }
  // Null when the id is not listed. An action can rebuild the list, so look the icon up again
  // afterwards instead of keeping the pointer.
  static ItemIcon* IconOf(const LobbyScreen& lobby, int id) {
    for (ItemIcon* icon : lobby.CostumeIcons())
      if (icon->CostumeId() == id) return icon;
    return nullptr;
  }
  static std::vector<int> Order(const LobbyScreen& lobby) {
    std::vector<int> ids;
    for (ItemIcon* icon : lobby.CostumeIcons()) ids.push_back(icon->CostumeId());
    return ids;
  }
  static std::string Saved() { return Prefs::GetString(AccountManager::PrefUserData); }
};

// Selecting an unowned costume fills only the temporary equip list; the worn 1003 and the saved
// text stay as they were. Closing the menu empties that list again.
TEST_F(CostumeMenuTest, TryOnDressesForPreviewOnlyAndClosingRestoresTheWornCostume) {
  Load(R"("coin":10,"equip_id":1003)", R"({"item_id":1003,"count":1})");
  LobbyScreen* lobby = OpenCostumeMenu();
  ASSERT_NE(lobby, nullptr);
  AccountManager* account = AccountManager::Instance();
  ASSERT_EQ(account->PlayerEquipList(), std::vector<int>{1003});
  const std::string before = Saved();

  ASSERT_NE(IconOf(*lobby, 1008), nullptr);
  IconOf(*lobby, 1008)->OnSelected();  // not owned: a try-on
  EXPECT_EQ(account->TempPlayerEquipList(), std::vector<int>{1008});
  EXPECT_EQ(account->PlayerEquipList(), std::vector<int>{1003});
  EXPECT_EQ(Saved(), before);
  ASSERT_NE(IconOf(*lobby, 1008), nullptr);  // the list is rebuilt, the costume still for sale
  EXPECT_TRUE(IconOf(*lobby, 1008)->BuyShown());

  lobby->OnCloseCharacter();
  Step();
  EXPECT_TRUE(account->TempPlayerEquipList().empty());
  EXPECT_EQ(account->PlayerEquipList(), std::vector<int>{1003});
  EXPECT_EQ(account->Player_Equipped_Item(), 1003);
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(lobby->CostumeMenuOpen());
  EXPECT_TRUE(lobby->CostumeIcons().empty());

  // An owned costume is worn and saved.
  lobby->OpenCostumeMenu();
  // 1001 is not among the record's items but counts as owned all the same, so selecting it wears
  // it instead of trying it on.
  ASSERT_NE(IconOf(*lobby, 1001), nullptr);
  IconOf(*lobby, 1001)->OnSelected();
  EXPECT_EQ(account->PlayerEquipList(), std::vector<int>{1001});
  EXPECT_NE(Saved(), before);
  EXPECT_EQ(account->UserData().user_data.user.equip_id, 1001);
}

TEST_F(CostumeMenuTest, BuyingTheMostExpensiveCostumeScrollsToItsPlaceAmongTheOwned) {
  Load(R"("coin":20000,"gem_6":12,"gem_1":3)", R"({"item_id":1004,"count":1})");
  LobbyScreen* lobby = OpenCostumeMenu();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->scrollView, nullptr);
  const std::vector<int> before = Order(*lobby);
  // The shipped costumes plus the test row; the expected scroll position below divides by this
  // count.
  ASSERT_EQ(before.size(), 13u);
  EXPECT_EQ((std::vector<int>(before.begin(), before.begin() + 4)), (std::vector<int>{1001, 1002, 1004, NoIconCostume}));
  EXPECT_EQ(before.back(), 1012);  // the most expensive, last of the price order

  ASSERT_NE(IconOf(*lobby, 1012), nullptr);
  IconOf(*lobby, 1012)->OnBuyProduct();
  Step();
  const std::vector<int> after = Order(*lobby);
  // Owned first, in price order: the new costume right after the costume it costs more than.
  EXPECT_EQ((std::vector<int>(after.begin(), after.begin() + 4)), (std::vector<int>{1001, 1002, 1004, 1012}));
  // The position is the costume's index over the number of entries: 1012 is now at index 3 of 13.
  EXPECT_FLOAT_EQ(lobby->scrollView->normalizedPosition(), 3.0f / 13.0f);
  AccountManager* account = AccountManager::Instance();
  EXPECT_TRUE(account->HasItem(1012));
  // 1012 costs 9000 coins and 12 gem_6, so 11000 coins and no gem_6 are left.
  EXPECT_EQ(account->Coin(), 20000 - 9000);
  EXPECT_EQ(account->Gem6(), 0);
  EXPECT_EQ(account->Player_Equipped_Item(), 0);  // buying does not put it on
  EXPECT_FALSE(IconOf(*lobby, 1012)->BuyShown());
  // The gem labels follow the purchase.
  EXPECT_EQ(lobby->labelCostumeGemValue[4]->text(), "0");
}

TEST_F(CostumeMenuTest, BuyingWithoutTheGemsShowsTokenFailedAndChangesNothing) {
  // One gem_6 short of the 12 needed, with coins to spare, so only the gem price can cause the
  // refusal.
  Load(R"("coin":20000,"gem_6":11)");
  LobbyScreen* lobby = OpenCostumeMenu();
  ASSERT_NE(lobby, nullptr);
  const std::string before = Saved();
  ASSERT_NE(IconOf(*lobby, 1012), nullptr);
  IconOf(*lobby, 1012)->OnBuyProduct();
  Step();
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(AccountManager::Instance()->HasItem(1012));
  UIMsgBox* box = UIPopupManager::Instance()->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->labelContents, nullptr);
  EXPECT_EQ(box->labelContents->text(), LocalString::Get("token_failed"));
}

TEST_F(CostumeMenuTest, GemLabelsShowGemsOneToFourAndSix) {
  // Every amount differs, so a label wired to the wrong gem shows up. gem_5 has no label, which
  // puts gem_6 at index 4.
  Load(R"("coin":7,"gem_1":11,"gem_2":22,"gem_3":33,"gem_4":44,"gem_5":55,"gem_6":66)");
  LobbyScreen* lobby = OpenCostumeMenu();
  ASSERT_NE(lobby, nullptr);
  std::vector<std::string> shown;
  for (Label* label : lobby->labelCostumeGemValue) shown.push_back(label ? label->text() : "-");
  EXPECT_EQ(shown, (std::vector<std::string>{"11", "22", "33", "44", "66"}));
}

TEST_F(CostumeMenuTest, ItemIconLooks) {
  Load(R"("coin":0)", R"({"item_id":1005,"count":1})");
  // Done before the menu builds its icons, because this test also checks IconShown.
  ItemIconManager::Instance()->Initialize();
  LobbyScreen* lobby = OpenCostumeMenu();
  ASSERT_NE(lobby, nullptr);
  struct Case {
    const char* note;
    int id;
    bool defaultLook, buy, icon;
    // Index 0 is the coin and 6 is gem_6: 1012 expects {0, 6} with the amounts 9000 and 12.
    std::vector<int> tokens;  // token index per price shown
    std::vector<std::string> amounts;
  };
  const Case cases[] = {
      {"default", 1001, true, false, true, {}, {}},
      {"owned", 1005, false, false, true, {0, 2}, {"1200", "10"}},
      {"priced", 1012, false, true, true, {0, 6}, {"9000", "12"}},
      {"no icon, one price", NoIconCostume, false, true, false, {0}, {"50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ItemIcon* icon = IconOf(*lobby, c.id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->emptyRoot->activeSelf(), c.defaultLook);
    EXPECT_EQ(icon->normalRoot->activeSelf(), !c.defaultLook);
    EXPECT_EQ(icon->BuyShown(), c.buy);
    // The lock goes with the buy button: both show on a costume still for sale and neither on an
    // owned one.
    EXPECT_EQ(icon->goLockObj->activeSelf(), c.buy);
    EXPECT_EQ(icon->IconShown(), c.icon);
    EXPECT_FALSE(icon->checkObj->activeSelf());
    EXPECT_TRUE(icon->lineObj->activeSelf());
    std::vector<int> tokens;
    std::vector<std::string> amounts;
    // Hidden price slots are skipped, so the lists are as long as the number of prices shown: none
    // for the default costume, one for the test row.
    for (size_t i = 0; i < 2; ++i)
      if (icon->tokenRoot[i]->activeSelf()) {
        tokens.push_back(icon->tokenToggle[i]->Selected());
        amounts.push_back(icon->tokenText[i]->text());
      }
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(amounts, c.amounts);
  }
}

}  // namespace
