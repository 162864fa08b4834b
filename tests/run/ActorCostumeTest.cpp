/*
 * Dresses actors in costumes from the game's tables and checks which skeleton is built, which
 * attachment each slot shows and how animation flags drive the state machine. A costume id selects
 * the skeleton, and its part skins are merged into one combined skin. Loading another costume
 * replaces the skeleton object, so the tests fetch it again through GetSkeleton after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunFixture.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "run/ActorCostume.h"

namespace {

class ActorCostumeTest : public RunFixture {
 protected:
  // Returns what the slot shows now, or null when it is empty. The costume must have a skeleton,
  // as the pointer is used unchecked.
  static const SkeletonAttachment* Shown(ActorCostume& costume, const std::string& slot) {
    Skeleton& s = costume.GetSkeleton()->skeleton();
    return s.GetAttachment(s.data().FindSlot(slot));
  }
};

TEST_F(ActorCostumeTest, CombinedSkinHasEveryPartAndLeavesOutTheDrillOnRequest) {
  struct Case {
    bool exceptDrill;
    bool drillShown;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    ActorCostume costume;
    // The arguments are the equipped ids, whether to leave out the drill, and the default costume
    // for an empty list.
    costume.EquipAll({1003}, c.exceptDrill, 1001);
    ASSERT_TRUE(costume.GetSkeleton());
    const Skin* skin = costume.GetSkeleton()->skeleton().skin();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name(), "combined");
    for (const char* slot : {"default", "Head", "Body", "Face", "Globe_L", "Globe_R", "Foot_L", "Foot_R"}) {
      const SkeletonAttachment* a = Shown(costume, slot);
      ASSERT_TRUE(a) << slot;
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(a->image.rfind("Char/Costume/miner/", 0), 0u) << a->image;
    }
    EXPECT_EQ(Shown(costume, "Drill") != nullptr, c.drillShown) << "except drill " << c.exceptDrill;
    costume.Release();
  }
}

// Costume 1003 alone gives miner art, but with 1004 after it in the list the skeleton and the head
// are the pirate's. An empty list falls back to the third argument, 1001.
TEST_F(ActorCostumeTest, LastEquippedIdDecidesTheSkeletonAndEmptyListUsesTheDefault) {
  ActorCostume costume;
  costume.EquipAll({1003, 1004}, false, 1001);
  ASSERT_TRUE(costume.GetSkeleton());
  EXPECT_EQ(costume.GetSkeleton()->gameObject()->name(), "pirate");
  EXPECT_EQ(Shown(costume, "Head")->image, "Char/Costume/pirate/Head.svg");
  costume.EquipAll({}, false, 1001);
  ASSERT_TRUE(costume.GetSkeleton());
  EXPECT_EQ(costume.GetSkeleton()->gameObject()->name(), "quibster");
  EXPECT_TRUE(costume.DefaultAnimator());
  costume.Release();
  EXPECT_FALSE(costume.GetSkeleton());
}

// A failed load does not keep the earlier costume: the skeleton that was there is gone too.
TEST_F(ActorCostumeTest, UnknownCostumeLeavesNoSkeleton) {
  ActorCostume costume(1001);
  ASSERT_TRUE(costume.GetSkeleton());
  costume.LoadCostume(999999);
  EXPECT_FALSE(costume.GetSkeleton());
  costume.Refresh(false);  // nothing to do, no crash
}

TEST_F(ActorCostumeTest, MissingPartSkinIsSkippedWithALogLine) {
  ActorCostume costume(1001);
  ASSERT_TRUE(costume.GetSkeleton());
  // Replaces the loaded skeleton data with one whose only part skin is Head, so the other parts
  // have nothing to merge.
  ASSERT_TRUE(costume.GetSkeleton()->Load(R"({
    "bones": [ { "name": "root" } ],
    "slots": [ { "name": "Head", "bone": "root", "attachment": "Head" } ],
    "skins": { "default": {}, "Head": { "Head": { "Head": { "image": "Char/Costume/default/Head.svg" } } } } })",
                                          "inline"));
  std::vector<std::string> lines;
  // The sink writes to the local `lines`, so it has to be removed before that vector goes out of
  // scope.
  Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  costume.Refresh(false);
  Log::SetSink(nullptr);
  EXPECT_TRUE(Shown(costume, "Head"));
  int missing = 0;
  // Each comparison adds 1 or 0, so this counts the matching lines.
  for (const auto& l : lines) missing += l.find("has no skin") != std::string::npos;
  EXPECT_EQ(missing, 5);  // Body, Globe, Foot, Drill, Face
}

TEST_F(ActorCostumeTest, SetChildAttachesAtTheOriginAndFollowsReloads) {
  GameObject* body = GameObject::Create("body");
  // The parent stands away from the origin, so a zero local position below shows that the visual
  // moves with it.
  body->transform()->SetPosition({2.2f, 3.4f, 0});
  ActorCostume costume(1001);
  costume.SetChild(body);
  GameObject* visual = costume.GetSkeleton()->gameObject();
  EXPECT_EQ(visual->parent(), body);
  EXPECT_EQ(visual->transform()->localPosition(), Vec3::Zero());
  // SetChild is not called again: the costume remembers the parent and attaches the new skeleton
  // object to it.
  costume.LoadCostume(1011);
  EXPECT_EQ(costume.GetSkeleton()->gameObject()->parent(), body);
  EXPECT_EQ(costume.GetSkeleton()->gameObject()->name(), "knight");
}

// Goes through the whole costume table, so a new row with a bad skeleton or a missing part fails
// here, with its file name in the message.
TEST_F(ActorCostumeTest, EveryCostumeRowNamesAWorkingSkeleton) {
  for (const costumeRow& row : TableManager::Instance()->costumeList.Data) {
    ActorCostume costume;
    costume.EquipAll({row.id}, false, 0);
    ASSERT_TRUE(costume.GetSkeleton()) << row.filename;
    for (const char* slot : {"Head", "Body", "Face", "Drill"}) EXPECT_TRUE(Shown(costume, slot)) << row.filename;
    costume.Release();
  }
}

// isBattle stays set throughout. It leads to "run" first and brings the actor back there once the
// hit has played.
TEST_F(ActorCostumeTest, PlayerFlagsReachTheStateMachine) {
  ActorCostume costume(1001);
  costume.Refresh(false);
  costume.SetAnimationFlag("isBattle", true);
  Step(2);
  EXPECT_EQ(costume.DefaultAnimator()->currentStateName(), "run");
  costume.SetAnimationFlag("isHit", true);
  Step(2);
  EXPECT_EQ(costume.DefaultAnimator()->currentStateName(), "hit");
  // The hit state's hook clears the flag, so the state plays once.
  EXPECT_FALSE(costume.DefaultAnimator()->GetBool("isHit"));
  // Sixty frames give the hit animation time to end.
  Step(60);
  EXPECT_EQ(costume.DefaultAnimator()->currentStateName(), "run");
}

}  // namespace
