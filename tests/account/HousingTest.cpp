#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountFixture.h"
#include "account/AccountManager.h"
#include "account/HousingImage.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "app/Game.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonAnimation.h"

namespace {

nlohmann::json Stored() { return nlohmann::json::parse(Prefs::GetString(AccountManager::PrefUserData)); }

int HousingMissionCount() {
  for (const auto& chain : MissionManager::Instance()->MissionDataList())
    if (chain.baseData().mission_type_id == int(MissionManager::MissionType::housing_lv)) return chain.Count();
  return -1;
}

}  // namespace

class HousingTest : public AccountFixture {
 protected:
  AccountManager* account() { return AccountManager::Instance(); }
  HousingManager* housing() { return HousingManager::Instance(); }
};

// Every part climbs to its highest level one step at a time; each step is
// in the record, the multiplier and the mission count; past the top nothing
// changes.
TEST_F(HousingTest, LevelUpToTheMaximumOfEveryPart) {
  account()->Initialize();
  struct Case {
    int group;
    int max;  // rows of the group in the shipped housing table
  };
  const Case cases[] = {{1, 10}, {2, 8}, {3, 8}, {4, 6}, {5, 5}};
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ASSERT_EQ(housing()->GetMaxLevel(c.group), c.max);
    EXPECT_EQ(housing()->GetLevel(c.group), 0);
    for (int level = 1; level <= c.max; ++level) {
      const int missions = HousingMissionCount();
      ASSERT_TRUE(housing()->AddLevel(c.group));
      ++total;
      EXPECT_EQ(housing()->GetLevel(c.group), level);
      EXPECT_EQ(account()->HouseLevel(c.group), level);
      EXPECT_EQ(housing()->TotalLevel(), total);
      EXPECT_EQ(housing()->ScoreScale(), float(total + 1));
      EXPECT_EQ(HousingMissionCount(), missions + 1);
    }
    const int missions = HousingMissionCount();
    EXPECT_FALSE(housing()->AddLevel(c.group));
    EXPECT_EQ(housing()->GetLevel(c.group), c.max);
    EXPECT_EQ(housing()->TotalLevel(), total);
    EXPECT_EQ(HousingMissionCount(), missions);
  }
  EXPECT_EQ(housing()->ScoreScale(), 38.0f);
  // A group the table lacks has no level to reach.
  EXPECT_EQ(housing()->GetMaxLevel(9), 0);
  EXPECT_FALSE(housing()->AddLevel(9));
  EXPECT_EQ(housing()->TotalLevel(), total);
}

TEST_F(HousingTest, StoredLevelAndMultiplierAfterOneLevelUp) {
  account()->Initialize();
  EXPECT_EQ(housing()->ScoreScale(), 1.0f);
  ASSERT_TRUE(housing()->AddLevel(3));
  account()->LocalSaveData();
  EXPECT_EQ(housing()->ScoreScale(), 2.0f);
  nlohmann::json house = Stored()["user_data"]["house"];
  EXPECT_EQ(house,
            (nlohmann::json{{"part_lv_1", 0}, {"part_lv_2", 0}, {"part_lv_3", 1}, {"part_lv_4", 0}, {"part_lv_5", 0}}));
  // The next launch reads it back.
  account()->LocalLoadData();
  EXPECT_EQ(housing()->GetLevel(3), 1);
  EXPECT_EQ(housing()->ScoreScale(), 2.0f);
}

// A record replaced in one process (the title's data reset, then a new
// record) brings its own levels: none of the record before stays.
TEST_F(HousingTest, LevelsFollowTheRecordWhenItIsReplaced) {
  Prefs::SetString(AccountManager::PrefUserData, R"({"user_data":{"house":{"part_lv_1":4,"part_lv_5":2}}})");
  account()->Initialize();
  ASSERT_TRUE(housing()->AddLevel(2));
  EXPECT_EQ(housing()->TotalLevel(), 7);
  // Loading the same record again changes nothing.
  account()->LocalSaveData();
  account()->LocalLoadData();
  EXPECT_EQ(housing()->TotalLevel(), 7);
  EXPECT_EQ(housing()->GetLevel(2), 1);

  Prefs::DeleteAll();
  account()->Initialize();
  for (int group = 1; group <= HousingManager::PartCount; ++group) EXPECT_EQ(housing()->GetLevel(group), 0) << group;
  EXPECT_EQ(housing()->TotalLevel(), 0);
  EXPECT_EQ(housing()->ScoreScale(), 1.0f);
  EXPECT_EQ(Stored()["user_data"]["house"]["part_lv_1"], 0);
}

// The shipped picture: the house builds up in layers with its flag on the
// newest one; every other part shows one picture per level; an upgrade plays
// once and then idles.
TEST_F(HousingTest, PictureShowsEveryPartAtItsLevel) {
  ASSERT_TRUE(Game::RegisterTemplateTypes());
  account()->Initialize();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(housing()->AddLevel(1));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(housing()->AddLevel(2));
  ASSERT_TRUE(housing()->LoadHousing());
  HousingImage* image = housing()->Image();
  ASSERT_NE(image, nullptr);
  struct Case {
    int part;
    int pictures;  // levels 0 ... max
    std::vector<int> shown;
  };
  const Case cases[] = {{0, 11, {0, 1, 2}}, {1, 9, {3}}, {2, 9, {0}}, {3, 7, {0}}, {4, 6, {0}}};
  for (const Case& c : cases) {
    const std::vector<GameObject*>* pictures = image->Part(c.part);
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(int(pictures->size()), c.pictures) << c.part;
    std::vector<int> shown;
    for (int i = 0; i < int(pictures->size()); ++i)
      if ((*pictures)[size_t(i)] && (*pictures)[size_t(i)]->activeSelf()) shown.push_back(i);
    EXPECT_EQ(shown, c.shown) << "part " << c.part;
  }
  SkeletonAnimation* top = HousingImage::FindAnimation(image->part01Obj);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->state().GetCurrent(0), nullptr);
  EXPECT_EQ(top->state().GetCurrent(0)->animation->name, "Idle3");
  EXPECT_EQ(image->part01Obj->transform()->localPosition(), image->part01[2]->transform()->localPosition());

  ASSERT_TRUE(housing()->AddLevel(1));
  housing()->RefreshImage(1, true);
  EXPECT_EQ(top->state().GetCurrent(0)->animation->name, "UpGrade4");
  EXPECT_FALSE(top->state().GetCurrent(0)->loop);
  for (int f = 0; f < 120; ++f) Step();
  EXPECT_EQ(top->state().GetCurrent(0)->animation->name, "Idle4");
  EXPECT_TRUE(top->state().GetCurrent(0)->loop);
  EXPECT_TRUE(image->part01[3]->activeSelf());
  housing()->Release();
  EXPECT_EQ(housing()->Image(), nullptr);
}
