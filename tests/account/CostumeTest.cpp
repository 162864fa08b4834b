/*
 * Checks which costumes a player owns, how their names read in each language, and what buying,
 * choosing and restoring a costume do to the account. A case wraps a table id and a saved flag in
 * CostumeServerData and CostumeItemData, hands that to CostumeShop, then reads the effects from
 * AccountManager and from the JSON record in Prefs. Both outlive a single case, so a case that
 * needs a known account must write or clear Prefs first and call Initialize after.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CostumeFixture.h"
#include "account/CostumeItemData.h"
#include "account/CostumeServerData.h"
#include "account/CostumeShop.h"
#include "account/MissionManager.h"
#include "data/LocalString.h"
#include "platform/Prefs.h"

namespace {

using Buy = CostumeShop::BuyResult;
using L = LocalString::Language;

// Parses the record afresh on every call, so it shows what has been saved, not what the account
// holds in memory. Text that is not JSON makes parse throw.
nlohmann::json Stored() { return nlohmann::json::parse(Prefs::GetString(AccountManager::PrefUserData)); }

// Takes the first chain of the costume_count type. Without one it gives -1 before and after, so a
// successful purchase would then fail its +1 check.
int CostumeMissionCount() {
  for (const auto& chain : MissionManager::Instance()->MissionDataList())
    if (chain.baseData().mission_type_id == int(MissionManager::MissionType::costume_count)) return chain.Count();
  return -1;
}

}  // namespace

class CostumeTest : public CostumeFixture {};

TEST_F(CostumeTest, NewPlayerOwnsExactlyTheTwoDefaultCostumes) {
  account()->Initialize();
  std::vector<int> owned;
  for (const costumeRow& row : TableManager::Instance()->costumeList.Data) {
    CostumeItemData item(CostumeServerData(row.id, account()->HasItem(row.id)));
    if (item.IsHas()) owned.push_back(row.id);
  }
  const game_parameterRow* p = GlobalUtils::Instance()->GameParameter();
  ASSERT_NE(p, nullptr);
  // The comparison includes order: the ids must come out in table row order, and none of the added
  // 9001 ... rows may appear.
  EXPECT_EQ(owned, (std::vector<int>{p->quibster_default_costume, p->tobbin_default_costume}));
  // A saved item is owned; ownership is never taken away by the saved flag.
  EXPECT_TRUE(CostumeItemData(CostumeServerData(1003, true)).IsHas());
  EXPECT_TRUE(CostumeItemData(CostumeServerData(p->quibster_default_costume, false)).IsHas());
}

TEST_F(CostumeTest, NamesByLanguageWithLineBreaks) {
  struct Case {
    L language;
    int id;
    const char* name;
    const char* newline;
  };
  // The table text holds a backslash and an n as two characters, and only Name_Newline turns them
  // into a line break. Turkish reads the last of the twelve name columns, hence "i".
  const Case cases[] = {
      {L::en, 9001, "Two\\nLines", "Two\nLines"},   {L::de, 9001, "Zwei\\nZeilen", "Zwei\nZeilen"},
      {L::ko, 9001, "두 줄\\n이름", "두 줄\n이름"}, {L::tr, 9001, "i", "i"},
      {L(99), 9001, "Two\\nLines", "Two\nLines"},                           // outside the twelve: English
      {L::ko, 1003, "꼬마 광부", "꼬마 광부"},      {L::en, 9002, "", ""},  // no name row
  };
  for (const Case& c : cases) {
    LocalString::ForceInitialize(c.language);
    CostumeItemData item(CostumeServerData(c.id, false));
    EXPECT_EQ(item.GetCostumeName(), c.name) << int(c.language) << " " << c.id;
    EXPECT_EQ(item.Name_Newline(), c.newline) << int(c.language) << " " << c.id;
  }
  // The language is shared state, so it goes back to English for whatever runs next.
  LocalString::ForceInitialize(L::en);
}

// Each price is tested on its own against its balance; a bought costume is
// paid, owned, stored, counted for the missions and not put on.
TEST_F(CostumeTest, BuyingWithOneAndTwoPrices) {
  struct Case {
    const char* note;
    int id;
    int coin, gem1, gem6;  // balances before
    Buy result;
    int coinAfter, gem1After, gem6After;
  };
  // Costume 9002 costs 400 coin and 8 gem_1: 450 and 9 leave 50 and 1, while 5000 and 7 stay
  // untouched because no price is taken unless both can be paid. Costume 9003 asks 300 coin twice,
  // yet a balance of 300 passes and ends at 0, not below.
  const Case cases[] = {
      {"one price, exactly enough", 9001, 400, 0, 0, Buy::Bought, 0, 0, 0},
      {"one price, one coin short", 9001, 399, 50, 0, Buy::TokenFailed, 399, 50, 0},
      {"two prices, both enough", 9002, 450, 9, 0, Buy::Bought, 50, 1, 0},
      {"two prices, second short", 9002, 5000, 7, 0, Buy::TokenFailed, 5000, 7, 0},
      {"two prices, first short", 9002, 399, 100, 0, Buy::TokenFailed, 399, 100, 0},
      {"same token twice: each tested alone", 9003, 300, 0, 0, Buy::Bought, 0, 0, 0},
      {"a gem_6 price", 9004, 0, 0, 5, Buy::Bought, 0, 0, 0},
      {"a second type that is no token is no price", 9005, 100, 0, 0, Buy::Bought, 0, 0, 0},
      {"a default costume is owned already", 1001, 100, 0, 0, Buy::AlreadyOwned, 100, 0, 0},
      {"no costume row", 8999, 100, 0, 0, Buy::NoCostume, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Clearing must come before Initialize, or the items and balances of the previous case would
    // be loaded again and the expected sums would be off.
    Prefs::DeleteAll();
    account()->Initialize();
    account()->AddCoin(c.coin);
    account()->AddGem1(c.gem1);
    account()->AddGem6(c.gem6);
    const int missionsBefore = CostumeMissionCount();
    CostumeItemData item(CostumeServerData(c.id, false));
    EXPECT_EQ(CostumeShop::Buy(item), c.result);
    EXPECT_EQ(account()->Coin(), c.coinAfter);
    EXPECT_EQ(account()->Gem1(), c.gem1After);
    EXPECT_EQ(account()->Gem6(), c.gem6After);
    const bool bought = c.result == Buy::Bought;
    // For 1001 this expects false although the shop answers AlreadyOwned: a default costume is
    // owned without an item in the account.
    EXPECT_EQ(account()->HasItem(c.id), bought);
    EXPECT_EQ(CostumeMissionCount(), missionsBefore + (bought ? 1 : 0));
    EXPECT_EQ(account()->Player_Equipped_Item(), 0);
    if (bought) {
      // The same object went in with a false flag, so Buy has to update the item it is given as
      // well as the account.
      EXPECT_TRUE(item.IsHas());
      // Saved at once: the stored record holds the item and the new balance.
      nlohmann::json j = Stored();
      // Compares the whole array, so a second entry or a count other than 1 fails too.
      EXPECT_EQ(j["user_data"]["items"], (nlohmann::json::array({{{"item_id", c.id}, {"count", 1}}})));
      EXPECT_EQ(j["user_data"]["user"]["coin"], c.coinAfter);
    }
  }
}

TEST_F(CostumeTest, ChoosingWearsAnOwnedCostumeAndTriesOnAnother) {
  account()->Initialize();
  const std::string before = Prefs::GetString(AccountManager::PrefUserData);
  CostumeItemData miner(CostumeServerData(1003, false));
  ASSERT_TRUE(CostumeShop::Choose(miner));
  EXPECT_EQ(account()->TempPlayerEquipList(), (std::vector<int>{1003}));
  EXPECT_TRUE(account()->PlayerEquipList().empty());
  EXPECT_EQ(account()->Player_Equipped_Item(), 0);
  EXPECT_EQ(Prefs::GetString(AccountManager::PrefUserData), before);  // a try-on saves nothing

  // This one is worn for good despite its false flag. Wearing it also empties the try-on list that
  // 1003 had filled.
  CostumeItemData tobbin(CostumeServerData(1002, false));
  ASSERT_TRUE(CostumeShop::Choose(tobbin));
  EXPECT_TRUE(account()->TempPlayerEquipList().empty());
  EXPECT_EQ(account()->PlayerEquipList(), (std::vector<int>{1002}));
  EXPECT_EQ(Stored()["user_data"]["user"]["equip_id"], 1002);

  // A true saved flag does not help an id without a table row: the choice is refused and 1002
  // stays on.
  EXPECT_FALSE(CostumeShop::Choose(CostumeItemData(CostumeServerData(8999, true))));
  EXPECT_EQ(account()->PlayerEquipList(), (std::vector<int>{1002}));
}

TEST_F(CostumeTest, TheSavedCostumeIsPutOnAgainWhenTheTableHasIt) {
  struct Case {
    int equipId;
    bool restored;
    std::vector<int> dressed;
  };
  const Case cases[] = {{1003, true, {1003}}, {0, false, {}}, {8999, false, {}}};
  for (const Case& c : cases) {
    Prefs::SetString(AccountManager::PrefUserData,
                     R"({"user_data":{"user":{"equip_id":)" + std::to_string(c.equipId) + "}}}");
    account()->Initialize();
    EXPECT_EQ(CostumeShop::RestoreWorn(), c.restored) << c.equipId;
    EXPECT_EQ(account()->PlayerEquipList(), c.dressed) << c.equipId;
    // The saved id survives a failed restore: with 8999 nothing is worn, yet the account still
    // reports 8999.
    EXPECT_EQ(account()->Player_Equipped_Item(), c.equipId);
  }
}
