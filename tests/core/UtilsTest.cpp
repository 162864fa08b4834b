// Shared utilities: weighted choice, tokens, number text, tweens, formatting.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/CustomRandomizer.h"
#include "core/GenericExtensions.h"
#include "core/SB.h"
#include "platform/EnumUtil.h"
#include "platform/Random.h"
#include "platform/TimeHolds.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ActorBase.h"
#include "ui/GlobalUtils.h"

// Declared outside the unnamed namespace because the EnumInfo specialization below needs it and
// must itself sit in the template's own namespace. The values have gaps, so a number can be
// refused for not being listed.
enum class Door { Front = 0, Back = 3, None = 6 };

template <>
struct EnumInfo<Door> {
  static constexpr EnumEntry<Door> entries[] = {
      {Door::Front, "Front", "UI/Prefab/FrontDoor"}, {Door::Back, "Back", "UI/Prefab/BackDoor"}, {Door::None, "None"}};
};

namespace {

// The draws are our own code over the standard's fully specified engine, so a
// seed gives these numbers with every compiler and standard library.
TEST(RandomGenerator, DrawsOfASeedArePinned) {
  // All the Range and Value draws come from this one generator in sequence. Adding, removing or
  // reordering a draw shifts every pinned number after it.
  RandomGenerator g(1);
  const int ints[] = {28, 62, 30, 46, 84};
  for (int expected : ints) EXPECT_EQ(g.Range(0, 100), expected);
  const float floats[] = {0.911357999f, 0.47075212f, 0.0744249821f};
  for (float expected : floats) EXPECT_FLOAT_EQ(g.Value(), expected);
  const int signedInts[] = {3, -1, 1};
  for (int expected : signedInts) EXPECT_EQ(g.Range(-5, 5), expected);
  // Uses a fresh generator, so the raw value does not depend on how many draws were taken from g.
  EXPECT_EQ(RandomGenerator(1).Next(), 2469588189546311528ull);
  EXPECT_EQ(g.Range(4, 4), 4) << "an empty range gives its lower end";
  EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
}

TEST(CustomRandomizer, WeightsDrawInProportionAndZeroNever) {
  Random::Seed(12345);
  CustomRandomizer<int> r;
  r.AddSeed(100, 10);
  r.AddSeed(200, 0);
  r.AddSeed(300, 30);
  int counts[3] = {0, 0, 0};
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) {
    int v = 0;
    int key = r.Get(v);
    ASSERT_GE(key, 0);
    counts[key]++;
    // Keys count up from 0 in the order of AddSeed, so key 2 must bring the value 300.
    EXPECT_EQ(v, (key + 1) * 100);
  }
  // The weights 10, 0 and 30 add up to 40, so key 0 is due 10 / 40 = 0.25 of the draws.
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.01);
  EXPECT_EQ(counts[1], 0);
}

TEST(CustomRandomizer, RemoveRecomputesRunningSums) {
  CustomRandomizer<int> r;
  r.AddSeed(1, 5);
  r.AddSeed(2, 7);
  int v = 0;
  int key = r.GetAndRemove(v);
  ASSERT_GE(key, 0);
  EXPECT_EQ(r.list.size(), 1u);
  // The draw decides which entry goes, so both outcomes are allowed for: losing key 0 (weight 5)
  // leaves 7, losing key 1 leaves 5.
  EXPECT_EQ(r.max_seed, key == 0 ? 7 : 5);
  // An entry's seed is a running sum, not its own weight. Key 1 starts at 5 + 7 = 12 and must drop
  // to 7 once key 0 is gone, or it would lie beyond max_seed.
  EXPECT_EQ(r.list.begin()->second.seed, r.max_seed);
  r.GetAndRemove(v);
  EXPECT_TRUE(r.list.empty());
  int untouched = 42;
  // With nothing to draw, Get returns -1 and leaves the output argument as it was.
  EXPECT_EQ(r.Get(untouched), -1);
  EXPECT_EQ(untouched, 42);
}

TEST(CustomRandomizer, ResetAndAllZeroWeights) {
  CustomRandomizer<int> r;
  r.AddSeed(1, 0);
  int v = 0;
  // The list is not empty here, but a total weight of zero also counts as nothing to draw.
  EXPECT_EQ(r.Get(v), -1);
  r.Reset();
  EXPECT_EQ(r.max_index, 0);
  EXPECT_EQ(r.max_seed, 0);
  r.AddSeed(9, 1);
  // Reset also restarts the keys, so the next entry gets key 0 again and not 1.
  EXPECT_EQ(r.Get(v), 0);
  EXPECT_EQ(v, 9);
}

TEST(GlobalUtils, TokenIndexIsExactAndCaseSensitive) {
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"coin", 0},  {"gem_1", 1},  {"gem_6", 6}, {"Coin", -1},
               {"COIN", -1}, {"gem_7", -1}, {"", -1},     {"coin ", -1}};
  for (const auto& c : cases) EXPECT_EQ(GlobalUtils::GetTokenIndexByText(c.text), c.index) << c.text;
}

// The whole culture name counts, not just the language: es-ES groups with dots but es-MX with
// commas. hi-IN groups the last three digits and then pairs, so 123456789 becomes 12,34,56,789.
// ru-RU and pt-PT use a no-break space, which looks like a plain space but does not compare equal
// to one.
TEST(GlobalUtils, CommaTextGroupsByCulture) {
  struct Case {
    long long n;
    const char* culture;
    std::string text;
  } cases[] = {
      {1234567, "en-US", "1,234,567"},
      {999, "en-US", "999"},
      {1000, "en-US", "1,000"},
      {-1234, "en-US", "-1,234"},
      {0, "ko-KR", "0"},
      {1234567, "de-DE", "1.234.567"},
      {1234567, "ru-RU", "1\u00A0234\u00A0567"},
      {1234567, "hi-IN", "12,34,567"},
      {123456789, "hi-IN", "12,34,56,789"},
      {1234567, "es-ES", "1.234.567"},
      {1234567, "es-MX", "1,234,567"},
      {1234567, "es-US", "1,234,567"},
      {1234567, "es-AR", "1.234.567"},
      {1234567, "de-CH", "1\u2019234\u2019567"},
      {1234567, "pt-BR", "1.234.567"},
      {1234567, "pt-PT", "1\u00A0234\u00A0567"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalUtils::CommaText(c.n, c.culture), c.text) << c.n << " " << c.culture;
}

// Each part stands alone: one that is missing or does not parse becomes 0 without spoiling the
// other, so "x;4" gives (0, 4). Parts after the second are ignored.
TEST(GlobalUtils, StringToVector2ReadsWhatParses) {
  struct Case {
    const char* text;
    Vec2 v;
  } cases[] = {{"1.5;2", {1.5f, 2}}, {"3", {3, 0}},     {"x;4", {0, 4}},
               {"", {0, 0}},         {"1;2;3", {1, 2}}, {"-2.2;abc", {-2.2f, 0}}};
  for (const auto& c : cases) {
    Vec2 r = GlobalUtils::GetStringToVector2(c.text);
    EXPECT_FLOAT_EQ(r.x, c.v.x) << c.text;
    EXPECT_FLOAT_EQ(r.y, c.v.y) << c.text;
  }
}

TEST(ActorBase, HitEffectByTeam) {
  EXPECT_STREQ(ActorBase::GetHitEffect(ActorBase::TeamType::player), "Effect/ef_Crash_Quib");
  EXPECT_STREQ(ActorBase::GetHitEffect(ActorBase::TeamType::enemy), "Effect/ef_Crash_Tobb");
}

TEST(GlobalUtils, BezierAndLerpNormalize) {
  // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 +
  // 3/8 = 0.75.
  Vec3 p = GlobalUtils::CalculateCubicBezierPoint(0.5f, {0, 0}, {0, 1}, {1, 1}, {1, 0});
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, 0.75f);
  EXPECT_FLOAT_EQ(GlobalUtils::LerpNormalize(15, 10, 20), 0.5f);
  // (25 - 10) / (20 - 10) is 1.5, which is clamped to 1.
  EXPECT_FLOAT_EQ(GlobalUtils::LerpNormalize(25, 10, 20), 1.0f);
}

TEST(SB, ComposesAndFormats) {
  EXPECT_EQ(SB::Str("STAGE ", 12), "STAGE 12");
  EXPECT_EQ(SB::FormatStr("{0} of {1}", 3, 5), "3 of 5");
  EXPECT_EQ(SB::FormatStr("{1}{0}{1}", "a", "b"), "bab");
  // Doubled braces stand for literal ones, so this reads as an open brace, argument 0 and a close
  // brace.
  EXPECT_EQ(SB::FormatStr("{{{0}}}", 7), "{7}");
  // A placeholder with no matching argument stays in the text as written.
  EXPECT_EQ(SB::FormatStr("{2} stays", 1), "{2} stays");
}

TEST(EnumUtil, ParsesNamesAndNumbersAndGivesPaths) {
  EXPECT_EQ(EnumUtil<Door>::Parse("Back"), Door::Back);
  EXPECT_EQ(EnumUtil<Door>::Parse("0"), Door::Front);
  EXPECT_FALSE(EnumUtil<Door>::Parse("back").has_value());
  // A number is accepted only when an entry has that value; 9 is not among 0, 3 and 6.
  EXPECT_FALSE(EnumUtil<Door>::Parse("9").has_value());
  EXPECT_STREQ(PathAttribute::GetPath(Door::Front), "UI/Prefab/FrontDoor");
  EXPECT_EQ(PathAttribute::GetPath(Door::None), nullptr);
}

TEST(GenericExtensions, AddSortedInsertsAfterEqualKeys) {
  std::vector<std::pair<int, char>> list;
  auto key = [](const std::pair<int, char>& p) { return p.first; };
  // The list grows as a, then ba, then bac, then dbac: c has the same key as a and goes behind it.
  for (auto p : {std::pair{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}}) GenericExtensions::AddSorted(list, p, key);
  std::string order;
  for (auto& p : list) order += p.second;
  EXPECT_EQ(order, "dbac");
}

using TweenTest = EngineFixture;

TEST_F(TweenTest, ZeroDurationCallsFromThenToInOneStep) {
  GameObject* go = GameObject::Create("t");
  std::vector<float> seen;
  TaskHandle h = go->StartTask(GlobalUtils::CustomTweenValue([&](float v) { seen.push_back(v); }, 0, 2, 8));
  // Both calls happen inside StartTask, before any frame is stepped.
  EXPECT_EQ(seen, (std::vector<float>{2, 8}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TweenTest, RunsInUnscaledTimeDuringAPause) {
  GameObject* go = GameObject::Create("t");
  float last = -1;
  Step();
  TimeHolds::Take(TimeHold::Pause, 0);
  TaskHandle h = go->StartTask(GlobalUtils::CustomTweenValue([&](float v) { last = v; }, 0.5f, 0, 1));
  // At 60 frames per second, 10 frames are a third of the half second, and the 40 reached below
  // are past its end. In scaled time the value would not move during the hold.
  Step(10);
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, 1.0f);
  Step(30);
  EXPECT_FLOAT_EQ(last, 1.0f);
  EXPECT_FALSE(h.IsRunning());
}

using ViewTest = EngineFixture;

TEST_F(ViewTest, WorldPointsMapToTheInterfaceLayerAndOutsideTheView) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  Step();
  Vec3 centre = GlobalUtils::WorldToUIPosition({0, 0, 0});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  // The view reaches 3.6 by 6.4 world units from its centre, and each unit is 100 interface units,
  // so this corner lands at (360, 640).
  Vec3 corner = GlobalUtils::WorldToUIPosition({3.6f, 6.4f, 0});
  EXPECT_NEAR(corner.x, 360, 0.5);
  EXPECT_NEAR(corner.y, 640, 0.5);
  EXPECT_FALSE(GlobalUtils::IsOutside({2.2f, 6.0f, 0}, {0, 0}));
  EXPECT_TRUE(GlobalUtils::IsOutside({0, 6.6f, 0}, {0, 0}));
  // The second argument widens the view per axis: 6.4 + 0.3 = 6.7 takes in y = 6.6. The next check
  // still fails on x, where the margin is 0 and 4.0 exceeds 3.6.
  EXPECT_FALSE(GlobalUtils::IsOutside({0, 6.6f, 0}, {0, 0.3f}));
  EXPECT_TRUE(GlobalUtils::IsOutside({-4.0f, 0, 0}, {0, 0.3f}));
}

TEST_F(ViewTest, SetSortingLayerReachesEveryRendererBelow) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  // An inactive child must be reached too; a search limited to active objects would miss its
  // renderer.
  child->SetActive(false);
  auto* a = root->AddComponent<SpriteRenderer>();
  auto* b = child->AddComponent<SpriteRenderer>();
  GlobalUtils::SetSortingLayer(root, "Default+1");
  EXPECT_EQ(a->sortingLayerName(), "Default+1");
  EXPECT_EQ(b->sortingLayerName(), "Default+1");
}

}  // namespace
