/*
 * Checks one row of the housing list without the lobby around it: what it displays for a group and
 * level, and what its level-up button does to the account. The fixture builds the row's objects by
 * hand and passes in the managers, after which Set fills the row and AddLevel acts on what Set was
 * given. The display test passes levels straight to Set, while the level-up test prepares a real
 * account and goes through Refill, so that a successful level-up fills the row again from the
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountFixture.h"
#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "lobby/HousingItem.h"
#include "lobby/HousingPartRoot.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/ui/Label.h"
#include "sound/SoundManager.h"

namespace {

// Progress of the first housing_lv mission chain, or -1 if there is none. With -1 a case that
// levels up fails, because the count cannot rise by one.
int HousingMissionCount() {
  for (const auto& chain : MissionManager::Instance()->MissionDataList())
    if (chain.baseData().mission_type_id == int(MissionManager::MissionType::housing_lv)) return chain.Count();
  return -1;
}

}  // namespace

// A housing list row built as the lobby's template builds it: five part
// pictures with their level markers, two price areas with six token icons
// each, two amount labels and the maximum mark. Test group 9 has the prices
// the cases need (gem_6 has no icon).
class HousingItemTest : public AccountFixture {
 protected:
  void AddTestRows(TableManager& t) override {
    // The fields used are id, group, part, then two pairs of token and amount. At level 0 the
    // group's next price is 5 gem_6 alone; at level 1 it is 100 coins twice.
    ASSERT_FALSE(t.housingList.SetRow("901,9,1,gem_6,5,,0\n902,9,1,coin,100,coin,100\n").has_value());
  }
  void SetUp() override {
    AccountFixture::SetUp();
    AccountManager::Instance()->Initialize();
    GameObject* go = GameObject::Create("HousingItem");
    item = go->AddComponent<HousingItem>();
    LobbyServices services;
    services.housing = HousingManager::Instance();
    // Only these two services are filled in; if the row comes to use another one, it has to be
    // supplied here too.
    services.sound = SoundManager::Instance();
    item->UseServices(services);
    for (int part = 0; part < 5; ++part) {
      auto* root = GameObject::Create("part" + std::to_string(part), go)->AddComponent<HousingPartRoot>();
      // Eleven markers, because level 0 has one of its own. The display test indexes them up to
      // the group's maximum level, so a maximum above 10 would need more.
      for (int k = 0; k <= 10; ++k) {
        root->stepFront.push_back(GameObject::Create("front" + std::to_string(k), root->gameObject()));
        root->stepCheck.push_back(GameObject::Create("check" + std::to_string(k), root->gameObject()));
      }
      item->housingRoot.push_back(root);
    }
    for (int p = 0; p < 2; ++p) {
      GameObject* area = GameObject::Create("needs" + std::to_string(p), go);
      item->needsRoot.push_back(area);
      item->needsPrice.push_back(GameObject::Create("price", area)->AddComponent<Label>());
      // The first price has its own set of icons and the second another. Index 0 is the coin and 1
      // is gem_1.
      auto& icons = p == 0 ? item->needsTypeObj1 : item->needsTypeObj2;
      for (int i = 0; i < 6; ++i) icons.push_back(GameObject::Create("icon" + std::to_string(i), area));
    }
    item->labelMax = GameObject::Create("max", go);
  }
  // Which of `objects` are shown, by index.
  static std::vector<int> Shown(const std::vector<GameObject*>& objects) {
    std::vector<int> out;
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->activeSelf()) out.push_back(int(i));
    return out;
  }
  // Fills the row from the group's current level. The callback notes the group and refills, which
  // does not loop, since Set alone raises no level.
  void Refill(int group) {
    item->Set(group, HousingManager::Instance()->GetLevel(group), [this](int g) {
      calledWith.push_back(g);
      Refill(g);  // the lobby refills the row after a level-up
    });
  }

  HousingItem* item = nullptr;
  // Groups the callback received, in call order; cleared before each level-up case.
  std::vector<int> calledWith;
};

TEST_F(HousingItemTest, RowShowsThePartItsMarkersAndTheNextPrices) {
  struct Case {
    int group, level;
    int part;                  // part_type of the group
    std::vector<int> markers;  // shown level markers
    bool atMax;
    const char* price1;        // "" = area hidden
    std::vector<int> icon1;
    const char* price2;
    std::vector<int> icon2;
  };
  // Prices are those of the next level. Group 1 at level 3 shows markers 0 to 3 and asks for 320
  // coins and 3 gem_1; group 4 at level 6 is at its maximum, so both price areas are hidden.
  const Case cases[] = {
      {1, 0, 0, {0}, false, "20", {0}, "", {}},
      {1, 3, 0, {0, 1, 2, 3}, false, "320", {0}, "3", {1}},
      {4, 6, 3, {0, 1, 2, 3, 4, 5, 6}, true, "", {}, "", {}},
      {5, 4, 4, {0, 1, 2, 3, 4}, false, "1600", {0}, "2", {5}},
      {9, 0, 1, {0}, false, "5", {}, "", {}},  // gem_6: its amount, no icon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group) + " level " + std::to_string(c.level));
    // The level comes from the case and not from HousingManager, so nothing has to be levelled up
    // first.
    item->Set(c.group, c.level, [](int) {});
    for (int part = 0; part < 5; ++part)
      EXPECT_EQ(item->housingRoot[size_t(part)]->gameObject()->activeSelf(), part == c.part) << part;
    const HousingPartRoot* root = item->housingRoot[size_t(c.part)];
    const int max = HousingManager::Instance()->GetMaxLevel(c.group);
    std::vector<int> front, check;
    // Stops at the group's maximum, so the spare markers above it are not checked.
    for (int k = 0; k <= max; ++k) {
      if (root->stepFront[size_t(k)]->activeSelf()) front.push_back(k);
      if (root->stepCheck[size_t(k)]->activeSelf()) check.push_back(k);
    }
    EXPECT_EQ(front, c.markers);
    EXPECT_EQ(check, c.markers);
    EXPECT_EQ(item->labelMax->activeSelf(), c.atMax);
    // At the maximum there is no next level, so the row holds no housing data.
    EXPECT_EQ(item->HousingData() == nullptr, c.atMax);
    const char* prices[] = {c.price1, c.price2};
    const std::vector<int>* icons[] = {&c.icon1, &c.icon2};
    const std::vector<GameObject*>* iconObjects[] = {&item->needsTypeObj1, &item->needsTypeObj2};
    for (size_t p = 0; p < 2; ++p) {
      const bool shown = *prices[p] != '\0';
      EXPECT_EQ(item->needsRoot[p]->activeSelf(), shown) << p;
      // The text and icons of a hidden area are left unchecked.
      if (!shown) continue;
      EXPECT_EQ(item->needsPrice[p]->text(), prices[p]) << p;
      EXPECT_EQ(Shown(*iconObjects[p]), *icons[p]) << p;
    }
  }
}

// Each price is tested on its own; a paid level-up pays both, raises the
// level, counts the mission and calls the lobby; anything else changes nothing.
TEST_F(HousingItemTest, LevelUpPaysBothPricesOrChangesNothing) {
  struct Case {
    const char* note;
    int group, startLevel;
    int coin, gem1, gem6;
    bool levelled;
    int coinAfter, gem1After, gem6After;
  };
  // Group 1 at level 3 costs 320 coins and 3 gem_1, so 400 and 5 become 80 and 2. In the case with
  // the same token twice, 100 coins meet each price of 100, and the balance expected after paying
  // both is 0, not -100.
  const Case cases[] = {
      {"one price, exactly enough", 1, 0, 20, 0, 0, true, 0, 0, 0},
      {"one price, one coin short", 1, 0, 19, 9, 0, false, 19, 9, 0},
      {"two prices, both enough", 1, 3, 400, 5, 0, true, 80, 2, 0},
      {"two prices, second short", 1, 3, 5000, 2, 0, false, 5000, 2, 0},
      {"two prices, first short", 1, 3, 319, 50, 0, false, 319, 50, 0},
      {"same token twice: each tested alone", 9, 1, 100, 0, 0, true, 0, 0, 0},
      {"a gem_6 price is tested and paid", 9, 0, 0, 0, 7, true, 0, 0, 2},
      {"a gem_6 price short", 9, 0, 0, 0, 4, false, 0, 0, 4},
      {"at the maximum the button does nothing", 5, 5, 9999, 99, 99, false, 9999, 99, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Each case starts from an empty account; the preferences have to be cleared before Initialize
    // reads them.
    Prefs::DeleteAll();
    AccountManager* account = AccountManager::Instance();
    account->Initialize();
    HousingManager* housing = HousingManager::Instance();
    // Start levels are raised through the manager before any balance is added, so the button meets
    // exactly the amounts of the case.
    for (int i = 0; i < c.startLevel; ++i) ASSERT_TRUE(housing->AddLevel(c.group));
    account->AddCoin(c.coin);
    account->AddGem1(c.gem1);
    account->AddGem6(c.gem6);
    // Read after the start levels, so that only the button press can change the difference.
    const int missions = HousingMissionCount();
    calledWith.clear();
    // The row must be filled before the press, since it pays for the level that Set gave it.
    Refill(c.group);
    item->AddLevel();
    EXPECT_EQ(housing->GetLevel(c.group), c.startLevel + (c.levelled ? 1 : 0));
    EXPECT_EQ(account->Coin(), c.coinAfter);
    EXPECT_EQ(account->Gem1(), c.gem1After);
    EXPECT_EQ(account->Gem6(), c.gem6After);
    EXPECT_EQ(HousingMissionCount(), missions + (c.levelled ? 1 : 0));
    // Exactly one call with the row's group after a level-up, and none after a refusal.
    EXPECT_EQ(calledWith, c.levelled ? std::vector<int>{c.group} : std::vector<int>{});
    // The account's own house level is compared for groups up to 5 only, which leaves out test
    // group 9.
    if (c.group <= 5) EXPECT_EQ(account->HouseLevel(c.group), housing->GetLevel(c.group));
  }
}
