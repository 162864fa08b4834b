/*
 * Plays battle runs headlessly, frame by frame, and checks what the run, its actors and its log
 * show afterwards. A typical test adds any table rows of its own, calls Groups to index them,
 * starts a run with StartRun, then spawns objects by hand and steps until they reach the player.
 * Groups has to come after the last AddRows and before StartRun, or the run would not find the
 * rows. Gold, break counts and the start callback's counter accumulate, so tests compare with a
 * value taken earlier or reset the counter. A few tests call the pattern and speed selection
 * directly, with no run at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "run/DistanceLabel.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ColourBlindMark.h"
#include "run/PatternSpawner.h"
#include "run/PlayerMovement.h"
#include "ui/Accessibility.h"

namespace {

// Stage 9901: one open-ended row whose only pattern places nothing, and a
// constant speed band: a run in which nothing comes, so single objects can be
// spawned by hand. Stage 9902: a short empty row, then a tutorial event row.
const char* const FixtureStages =
    "990101,9901,9901,0.0,0.0,9990,0,0,1,0\n"
    "990201,9902,9902,0.0,5.0,9990,0,0,1,0\n"
    "990202,9902,9902,5.0,0.0,9990,0,1,1,0\n";
// The last column is the speed factor. Begin, end and repeat are all zero, so one band covers the
// whole run at factor 1.0, which the distance expectations below rely on.
const char* const FixtureBalance =
    "990101,9901,0.0,0.0,0.0,1.0\n"
    "990201,9902,0.0,0.0,0.0,1.0\n";
// The only entry lies at distance 100 and has a zero in each of its three lane columns.
const char* const FixturePatterns = "999001,9990,100.0,0,0,0\n";

// Leaves the call to Groups to each test, because a test may still add rows and the index is built
// once, after the last of them.
class RunTest : public BattleFixture {
 protected:
  void SetUp() override {
    // Must come first: it destroys and reloads the table registry, so rows added before it would
    // be lost.
    BattleFixture::SetUp();
    TableManager* t = TableManager::Instance();
    AddRows(t->stageList, FixtureStages);
    AddRows(t->stage_balanceList, FixtureBalance);
    AddRows(t->patternList, FixturePatterns);
  }

  // Steps until `done` holds or `frames` have passed; true when it held.
  template <class F>
  bool StepUntil(F done, int frames) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    // Covers the state after the last step, which the loop itself has not looked at.
    return done();
  }
};

TEST_F(RunTest, ARunStartsAfterThreeSecondsAndEndsWithTermiateBattle) {
  Groups();
  StartRun(10101, 1, false);
  ASSERT_NE(BattleManager::CurrentRun(), nullptr);
  // A Ref reads as null once its object is destroyed, so it can be tested after the run ends, when
  // a raw pointer would dangle.
  Ref<GameObject> playerObj = player()->gameObject();
  // Stops two frames short of the delay, then steps four more. With a delay of 3 seconds the
  // callback must come after frame 178 and by frame 182.
  Step(int(BattleManager::BattleStartDelay * 60) - 2);
  EXPECT_EQ(runLive, 0);
  EXPECT_EQ(battle()->CurrentDistance(), 0.0f);
  Step(4);
  EXPECT_EQ(runLive, 1);
  Step(120);
  EXPECT_GT(battle()->CurrentDistance(), 3.0f);
  EXPECT_GT(battle()->Actors().size(), 1u) << "the first patterns have spawned";
  battle()->TermiateBattle();
  Step();
  EXPECT_EQ(BattleManager::CurrentRun(), nullptr);
  EXPECT_TRUE(battle()->Actors().empty());
  EXPECT_FALSE(playerObj.Get()) << "the player's object is destroyed with the run";
}

TEST_F(RunTest, TermiateBattleDuringTheStartSequenceNeverStartsTheRun) {
  Groups();
  StartRun(10101, 1, false);
  // Sixty frames end well inside the start delay. The 300 after the termination go far past it, so
  // a start that was still pending would show up in runLive.
  Step(60);
  battle()->TermiateBattle();
  Step(300);
  EXPECT_EQ(runLive, 0) << "the end callback is never called";
  EXPECT_EQ(BattleManager::CurrentRun(), nullptr);
  EXPECT_TRUE(battle()->Actors().empty());
  EXPECT_EQ(battle()->CurrentDistance(), 0.0f);
}

TEST_F(RunTest, ARunEndedInAHitStopLeavesTimeRunning) {
  Groups();
  StartRun(9901);
  // Half a second is 30 frames, so after two steps the hold is still in force and TermiateBattle
  // has to release it. The time scale is checked with no step in between.
  battle()->StopTime(0.5f);
  Step(2);
  EXPECT_EQ(Time::timeScale(), 0);
  battle()->TermiateBattle();
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RunTest, DistanceGrowsTwoMetresPerSecondTimesTheTotalSpeed) {
  Groups();
  // Sixty steps are one second, so the expected distance is twice the total speed: at speed 8, 16
  // metres.
  struct Case {
    float instantSpeed, metresPerSecond;
  } cases[] = {{1, 2}, {8, 16}};
  for (const Case& c : cases) {
    StartRun(9901);
    battle()->SetMapSpeed(c.instantSpeed);
    ASSERT_FLOAT_EQ(battle()->TotalSpeed(), c.instantSpeed);
    // Taken after StartRun, which has already stepped a little past the start and may have moved
    // the run.
    float before = battle()->CurrentDistance();
    Step(60);
    EXPECT_NEAR(battle()->CurrentDistance() - before, c.metresPerSecond, 1e-3f) << "speed " << c.instantSpeed;
    // Measured from the CurrentDistance baseline, so it also requires both counters to agree at
    // this point.
    EXPECT_NEAR(battle()->MovedDistance() - before, c.metresPerSecond, 1e-3f) << "speed " << c.instantSpeed;
    battle()->TermiateBattle();
    Step();
  }
}

TEST_F(RunTest, TheGameSpeedScalesTheRunAndEndsWithIt) {
  Groups();
  // A frame advances game time by the scaled amount: at 85 percent, 60 frames are 0.85 seconds,
  // and 2 x 0.85 gives 1.7 metres.
  struct Case {
    int percent;
    float metresPerSecond;  // of real frames, at map speed 1
  } cases[] = {{100, 2}, {85, 1.7f}, {70, 1.4f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Accessibility::SetGameSpeedPercent(c.percent));
    StartRun(9901, 1, false);
    EXPECT_EQ(battle()->RunSpeedPercent(), c.percent);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.percent / 100.0f);
    // A slowed start sequence can take more frames, 180 / 0.7 being about 257, so this waits for
    // the callback instead of using StartRun's fixed count.
    ASSERT_TRUE(StepUntil([&] { return runLive > 0; }, 400)) << c.percent;
    // Reset for the next case, whose wait would otherwise be satisfied at once by this run's
    // callback.
    runLive = 0;
    const float before = battle()->CurrentDistance();
    Step(60);
    EXPECT_NEAR(battle()->CurrentDistance() - before, c.metresPerSecond, 1e-3f) << "speed " << c.percent;
    // 0.05 seconds is three frames, so the stop is still on after two.
    battle()->StopTime(0.05f);
    Step(2);
    EXPECT_EQ(Time::timeScale(), 0) << "a hit stop still stops a slowed run";
    battle()->TermiateBattle();
    EXPECT_EQ(Time::timeScale(), 1) << "the lobby runs at its own speed after a run at " << c.percent;
    EXPECT_EQ(battle()->RunSpeedPercent(), 100);
    Step();
  }
  // The setting is kept in Prefs, so the key is removed to keep the last case's 70 percent from
  // reaching later tests.
  Prefs::DeleteKey(Accessibility::PrefGameSpeed);
}

// Every kind of object that rises carries its own colour-blind mark (shape
// and symbol), shown only in that mode: kinds told apart by colour alone
// (box tiers, gem colours) get marks of their own.
TEST_F(RunTest, EveryKindOfObjectShowsItsOwnMarkInColourBlindMode) {
  Groups();
  // Kinds that share a mark differ only within one group, such as 101 and 104, both boulders. Box
  // tiers and gems each need their own.
  struct Kind {
    int hero;
    const char* mark;
  } kinds[] = {{101, "boulder"}, {104, "boulder"}, {111, "crack"},   {113, "crack"},   {121, "mole"},
               {201, "coin"},    {202, "coin_stack"}, {211, "box_1"}, {212, "box_2"},  {213, "box_3"},
               {214, "box_4"},   {221, "gem_1"},  {222, "gem_2"},    {223, "gem_3"},   {231, "power_up"},
               {232, "shield"},  {233, "coin_up"}, {234, "magnet"},  {235, "random"}};
  for (bool colourBlind : {false, true}) {
    Accessibility::SetColourBlind(colourBlind);
    StartRun(9901);
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::to_string(k.hero) + (colourBlind ? " colour-blind" : " normal"));
      EnemyActor* actor = battle()->SpawnEnemy(1, k.hero, 0);
      ASSERT_NE(actor, nullptr);
      Step();
      // The argument true includes inactive children. In normal mode the mark exists but is
      // switched off, and the search has to find it there too.
      auto* mark = actor->gameObject()->GetComponentInChildren<ColourBlindMark>(true);
      ASSERT_TRUE(mark && mark->mark) << "the object's look has no mark";
      EXPECT_EQ(mark->mark->activeInHierarchy(), colourBlind);
      auto* badge = mark->mark->GetComponent<SpriteRenderer>();
      ASSERT_NE(badge, nullptr);
      EXPECT_EQ(badge->sprite(), std::string("Char/Mark/mark_") + k.mark);
      // Removed after a single frame, before it can travel to the player: a boulder that reached
      // him would kill him partway through the table.
      battle()->DeleteActor(actor);
      Step();
    }
    battle()->TermiateBattle();
    Step();
  }
  Prefs::DeleteKey(Accessibility::PrefColourBlind);
}

TEST_F(RunTest, DistanceMarkersReadFiftyThenFiftyPastWhereTheLastOneAppeared) {
  Groups();
  StartRun(9901);
  battle()->SetMapSpeed(8);
  std::vector<float> appearedAt;
  float last = 0;
  // At map speed 8 the run covers 16 metres a second, about 0.27 per frame. Five markers therefore
  // fit into 260 metres, and the fifth reads clearly above 200.
  while (battle()->MovedDistance() < 260) {
    size_t before = battle()->Markers().size();
    Step();
    if (battle()->Markers().size() > before) appearedAt.push_back(battle()->MovedDistance());
    // Keeps the recorded positions precise: a marker is noted within one frame's movement of where
    // it appeared.
    ASSERT_LT(battle()->MovedDistance() - last, 1.0f);
    last = battle()->MovedDistance();
  }
  const std::vector<int>& markers = battle()->Markers();
  ASSERT_GE(markers.size(), 4u);
  EXPECT_EQ(markers[0], 50);
  EXPECT_GT(appearedAt[0], 50.0f);
  for (size_t i = 1; i < markers.size(); ++i) {
    // Appearances drift because each one is counted from the last. A marker that appears at 50.2
    // makes the next read floor(100.2) = 100, and that one shows only once 100.2 has been passed.
    EXPECT_EQ(markers[i], int(std::floor(appearedAt[i - 1] + 50))) << "marker " << i;
    EXPECT_GT(appearedAt[i], appearedAt[i - 1] + 50) << "marker " << i;
  }
  EXPECT_GT(markers.back(), 200) << "each shows up a little later than the last, about every 50 m";
}

// Distance markers are painted on the ground: the character is drawn over
// them, not under them, whatever the screen draws after the world.
TEST_F(RunTest, DistanceMarkersAreDrawnUnderTheCharacter) {
  // The draw order is read from the RenderSystem, so rendering and interface are installed here,
  // before the run creates its objects.
  Game::InstallSystems(*engine, Game::Rendering | Game::Interface);
  Game::InstallInterface(LaunchOptions::Get());
  Groups();
  StartRun(9901);
  battle()->SetMapSpeed(8);
  while (battle()->Markers().empty() && battle()->MovedDistance() < 80) Step();
  ASSERT_FALSE(battle()->Markers().empty());
  // Gives the new marker a full frame, so that the draw order read next includes it.
  Step();
  const std::vector<Renderer*>& order = engine->GetSystem<RenderSystem>()->lastDrawOrder();
  // A higher place means painted later, so on top. A renderer that was not drawn gets
  // order.size(), which both loops below test for.
  auto place = [&](Renderer* r) { return int(std::find(order.begin(), order.end(), r) - order.begin()); };
  // What paints the marker: its own renderers, or the canvas it is laid out in.
  int markerLast = -1;
  for (const Ref<GameObject>& ref : battle()->BattleObjects()) {
    GameObject* obj = ref.Get();
    if (!obj || !obj->GetComponent<DistanceLabel>()) continue;
    std::vector<Renderer*> painters = obj->GetComponentsInChildren<Renderer>();
    if (painters.empty())
      if (Canvas* canvas = obj->GetComponentInParent<Canvas>()) painters.push_back(canvas);
    for (Renderer* r : painters) {
      ASSERT_LT(place(r), int(order.size())) << "a marker renderer was not drawn";
      // Keeps the topmost part of any marker, so the character has to lie above all of them.
      markerLast = std::max(markerLast, place(r));
    }
  }
  // Fails if no marker was found, in which case the comparisons below would pass against -1.
  ASSERT_GE(markerLast, 0);
  int drawn = 0;
  for (Renderer* r : player()->gameObject()->GetComponentsInChildren<Renderer>()) {
    if (place(r) == int(order.size())) continue;  // not drawn this frame (an effect that is off)
    EXPECT_GT(place(r), markerLast) << r->gameObject()->name();
    ++drawn;
  }
  // Without this the test would pass if every renderer of the character had been skipped as not
  // drawn.
  EXPECT_GT(drawn, 0);
}

TEST(PatternChoice, ListedNumbersAreEquallyLikelyAndRepeatsCountTwice) {
  // The fixed seed makes the result repeatable. Over 30000 draws the standard deviation of a share
  // is about 0.003, so a tolerance of 0.01 is wide enough for chance and still tells 2/3 from 1/2.
  RandomGenerator random(12345);
  int threes = 0, sevens = 0, others = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) {
    int p = PatternSpawner::GetRandomPatternIndex("3;3;7", random);
    (p == 3 ? threes : p == 7 ? sevens : others)++;
  }
  EXPECT_EQ(others, 0);
  EXPECT_NEAR(double(threes) / draws, 2.0 / 3.0, 0.01);
  EXPECT_NEAR(double(sevens) / draws, 1.0 / 3.0, 0.01);
}

TEST(PatternChoice, OnlyPiecesThatAreWholeNumbersCount) {
  RandomGenerator random(7);
  // Empty pieces, letters and decimals drop out, so "5;;x;9" leaves 5 and 9. When nothing is left,
  // as in ";a;2.5", the result is 0.
  struct Case {
    const char* text;
    std::vector<int> allowed;
  } cases[] = {{"5;;x;9", {5, 9}}, {"12", {12}}, {"", {0}}, {";a;2.5", {0}}};
  for (const Case& c : cases)
    for (int i = 0; i < 200; ++i) {
      int p = PatternSpawner::GetRandomPatternIndex(c.text, random);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), p), c.allowed.end()) << c.text << " gave " << p;
    }
}

TEST(BalanceSpeed, TheFirstCoveringBandWinsAndAnOpenEndedBandClimbsInSteps) {
  stage_balanceRow closed{};
  closed.distance_begin = 0;
  closed.distance_end = 1000;
  closed.speed_factor = 1.1f;
  // Covers the same range as the first band and stands after it, so its 1.9 must not come out for
  // any distance.
  stage_balanceRow overlapping = closed;
  overlapping.speed_factor = 1.9f;
  stage_balanceRow open{};
  open.distance_begin = 1000;
  // An end of 0 means the band has no end.
  open.distance_end = 0;
  open.distance_repeat = 500;
  open.speed_factor = 1.2f;
  stage_balanceRow noRepeat = open;
  noRepeat.distance_repeat = 0;
  const std::vector<const stage_balanceRow*> rows = {&closed, &overlapping, &open};
  // The end of a band is inclusive: 1000 still gives 1.1 and 1001 falls to the open band. There
  // each complete 500 past 1000 adds 0.2: 1700 has one, giving 1.4, and 3600 has five, giving 1.2
  // + 5 x 0.2 = 2.2.
  struct Case {
    float moved;
    bool found;
    float speed;
  } cases[] = {{0, true, 1.1f},    {999, true, 1.1f},  {1000, true, 1.1f}, {1001, true, 1.2f},
               {1499, true, 1.2f}, {1700, true, 1.4f}, {2000, true, 1.6f}, {3600, true, 2.2f}};
  for (const Case& c : cases) {
    // Starts at a value no band yields, so an output left unwritten is noticed.
    float speed = -1;
    EXPECT_EQ(PatternSpawner::GetBalanceSpeed(rows, c.moved, speed), c.found) << c.moved;
    EXPECT_NEAR(speed, c.speed, 1e-4f) << c.moved;
  }
  float speed = -1;
  EXPECT_FALSE(PatternSpawner::GetBalanceSpeed({&closed}, 1200, speed));
  EXPECT_TRUE(PatternSpawner::GetBalanceSpeed({&noRepeat}, 5000, speed));
  EXPECT_FLOAT_EQ(speed, 1.2f) << "no repeat distance: the factor stays";
}

TEST_F(RunTest, EntriesPassedInOneFrameSpawnInEntryOrder) {
  TableManager* t = TableManager::Instance();
  // After the row id and the pattern number come the distance and one hero id for each of the
  // three lanes, zero leaving the lane empty.
  AddRows(t->patternList,
          "998001,9980,1.0,201,0,0\n"
          "998002,9980,1.2,0,201,0\n"
          "998003,9980,1.4,0,0,101\n"
          "998004,9980,3.0,201,201,201\n");
  Groups();
  StartRun(9901);
  stageRow row{};
  row.id = 1;
  row.distance_begin = 0;
  row.pattern_index = "9980";
  size_t before = battle()->Actors().size();
  // A separate spawner, driven by hand. No engine frame is stepped after StartRun, so the new
  // actors counted below come from these two calls.
  PatternSpawner spawner;
  battle()->SetCheatDistance(0.5f);
  spawner.Step(*battle(), row);
  EXPECT_EQ(battle()->Actors().size(), before);
  // Jumps past the entries at 1.0, 1.2 and 1.4 but not the one at 3.0. One call has to spawn three
  // objects, and curPatternIndex is left at 3, the entry still waiting.
  battle()->SetCheatDistance(1.5f);
  spawner.Step(*battle(), row);
  ASSERT_EQ(battle()->Actors().size(), before + 3);
  const int lanes[] = {0, 1, 2};
  const int heroes[] = {201, 201, 101};
  for (size_t i = 0; i < 3; ++i) {
    // New actors are expected at the end of the list, so their position in it shows the order of
    // spawning.
    auto* e = dynamic_cast<EnemyActor*>(battle()->Actors()[before + i].Get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->InitSlotNumber, lanes[i]);
    EXPECT_EQ(e->HeroData()->id, heroes[i]);
  }
  EXPECT_EQ(spawner.curPatternIndex, 3);
}

TEST_F(RunTest, APerfectBreakIsAVerticalGapBelowOnePointThree) {
  Groups();
  StartRun(9901);
  // The limit itself is excluded: a gap of 1.3 counts as a normal break. With the player at height
  // 4, a gap of 1.2 puts the rock at 2.8.
  struct Case {
    float gap;
    bool perfect;
  } cases[] = {{1.2f, true}, {1.3f, false}};
  for (const Case& c : cases) {
    EnemyActor* rock = battle()->SpawnEnemy(1, 111, 0);
    ASSERT_NE(rock, nullptr);
    player()->transform()->SetPosition({0, 4, 0});
    rock->transform()->SetPosition({0, 4 - c.gap, 0});
    int perfectBefore = battle()->PerfectCount(), normalBefore = battle()->NormalCount();
    player()->SetState(Actor::ActionState::attack);
    // Called directly, without a collision, so the gap is exactly the one set above. The result is
    // false even though the rock breaks.
    EXPECT_FALSE(rock->OnAttackHit(player()));
    EXPECT_EQ(rock->State(), EnemyActor::EnemyState::dead) << "gap " << c.gap;
    EXPECT_EQ(battle()->PerfectCount() - perfectBefore, c.perfect ? 1 : 0) << "gap " << c.gap;
    EXPECT_EQ(battle()->NormalCount() - normalBefore, c.perfect ? 0 : 1) << "gap " << c.gap;
    // Returns the player to idle so that the second case starts from the same state as the first.
    player()->SetState(Actor::ActionState::idle);
  }
}

// The marker of a breakable obstacle sits over its middle, whatever the
// number of lanes it spans from the lane it was spawned in.
TEST_F(RunTest, TheBreakableMarkerSitsOverTheObstaclesMiddle) {
  Groups();
  StartRun(9901);
  // Offsets are measured from the obstacle's own position, not from the middle of the field. For
  // hero 112 the middle lies 1.0 to the right of it.
  struct Case {
    int hero;
    float offset;
  } cases[] = {{111, 0.0f}, {112, 1.0f}};
  for (const Case& c : cases) {
    EnemyActor* crack = battle()->SpawnEnemy(0, c.hero, 0);
    ASSERT_NE(crack, nullptr);
    const Transform* marker = nullptr;
    for (const auto& child : crack->gameObject()->children())
      if (child->name().rfind("Breakable", 0) == 0) marker = child->transform();
    ASSERT_NE(marker, nullptr) << "hero " << c.hero;
    EXPECT_NEAR(marker->position().x - crack->transform()->position().x, c.offset, 1e-4f) << "hero " << c.hero;
  }
}

TEST_F(RunTest, AStaticObstacleSurvivesAnAttackButNotAPowerDash) {
  Groups();
  StartRun(9901);
  EnemyActor* rock = battle()->SpawnEnemy(1, 101, 0);
  ASSERT_NE(rock, nullptr);
  rock->transform()->SetPosition({0, 2.8f, 0});
  player()->SetState(Actor::ActionState::attack);
  rock->OnAttackHit(player());
  EXPECT_EQ(rock->State(), EnemyActor::EnemyState::alive);
  EXPECT_EQ(battle()->NormalCount() + battle()->PerfectCount(), 0);

  // Through the physics: the dash's attack area breaks the rock before the body meets it.
  player()->SetState(Actor::ActionState::invincible);
  Ref<GameObject> rockObj = rock->gameObject();
  // Moved well below, so the rock has to travel up to the dashing player and meet his attack area
  // through normal stepping.
  rock->transform()->SetPosition({0, -4, 0});
  ASSERT_TRUE(StepUntil([&] { return rock->State() == EnemyActor::EnemyState::dead; }, 180));
  EXPECT_FALSE(player()->IsDead());
  EXPECT_EQ(battle()->NormalCount() + battle()->PerfectCount(), 0) << "a power dash breaks without counting";
}

TEST_F(RunTest, AShieldAbsorbsExactlyOneHitThenTheBlinkProtects) {
  Groups();
  StartRun(9901);
  player()->SetShield(true, false);
  EnemyActor* first = battle()->SpawnEnemy(1, 101, 0);
  // Follows 1.5 lower in the same lane. At 2 metres a second that is about 45 frames behind,
  // inside the 60 stepped while the blink protects.
  EnemyActor* second = battle()->SpawnEnemy(1, 101, -1.5f);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(StepUntil([&] { return !player()->IsShield(); }, 240)) << "the first rock reaches the player";
  EXPECT_FALSE(player()->IsDead());
  EXPECT_TRUE(player()->IsBlink());
  EXPECT_EQ(player()->State(), Actor::ActionState::blink);
  Step(60);
  EXPECT_FALSE(player()->IsDead()) << "the second rock arrives during the blink";
  ASSERT_TRUE(StepUntil([&] { return !player()->IsBlink(); }, 240));
  EXPECT_EQ(player()->State(), Actor::ActionState::idle);
  // The counterpart to the checks above: it shows that the same kind of rock does kill, so
  // surviving the first two was due to the shield and the blink.
  battle()->SpawnEnemy(1, 101, 0);
  EXPECT_TRUE(StepUntil([&] { return player()->IsDead(); }, 240)) << "without shield or blink a rock kills";
}

TEST_F(RunTest, AMoleCostsATenthOfTheCoinsAndMakesThePlayerBlink) {
  Groups();
  StartRun(9901);
  battle()->AddGold(25);
  ASSERT_NE(battle()->SpawnEnemy(1, 121, 0), nullptr);
  ASSERT_TRUE(StepUntil([&] { return battle()->StageGoldValue() != 25; }, 240));
  // A tenth of 25 is 2.5, of which only 2 whole coins are taken, leaving 23. The value and the
  // count drop alike.
  EXPECT_EQ(battle()->StageGoldValue(), 23);
  EXPECT_EQ(battle()->StageGoldCount(), 23);
  EXPECT_FALSE(player()->IsDead());
  EXPECT_TRUE(player()->IsBlink());
}

TEST_F(RunTest, CoinsPayTheirValueAndTwiceUnderTheGoldBonus) {
  Groups();
  StartRun(9901);
  struct Case {
    bool goldUp;
    int paid;
  } cases[] = {{false, 1}, {true, 2}};
  for (const Case& c : cases) {
    player()->SetGoldUp(c.goldUp);
    int before = battle()->StageGoldValue();
    ASSERT_NE(battle()->SpawnEnemy(1, 201, 0), nullptr);
    ASSERT_TRUE(StepUntil([&] { return battle()->StageGoldValue() != before; }, 240)) << "gold up " << c.goldUp;
    // Waits half a second after the first payment, so that a coin paying twice by mistake would
    // show in the total.
    Step(30);
    EXPECT_EQ(battle()->StageGoldValue() - before, c.paid) << "gold up " << c.goldUp;
  }
}

TEST_F(RunTest, CoinsOnTheFieldSwitchToTheirDoubleLookWhenTheBonusStartsAndBack) {
  Groups();
  StartRun(9901);
  EnemyActor* coin = battle()->SpawnEnemy(0, 201, 0);
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(coin->ResourceObject(), nullptr);
  // Reads the child's own active flag. A name that is not there fails the test instead of passing
  // for a hidden look.
  auto look = [&](const char* name) {
    for (const auto& child : coin->ResourceObject()->children())
      if (child->name() == name) return child->activeSelf();
    ADD_FAILURE() << "no child " << name;
    return false;
  };
  EXPECT_TRUE(look("normal"));
  EXPECT_FALSE(look("double"));
  for (bool on : {true, false}) {
    player()->SetGoldUp(on);
    // Applies the player's current bonus state to coins that were spawned before it changed.
    battle()->CheckAllCoinObject();
    EXPECT_EQ(look("double"), on);
    EXPECT_EQ(look("normal"), !on);
  }
}

TEST_F(RunTest, TheEndOfAPowerDashClearsObstaclesHitsMolesAndLeavesPickups) {
  Groups();
  StartRun(9901);
  // Held as Refs because the rock and the crack are destroyed during the test, and a raw pointer
  // could not be asked whether its object still exists.
  Ref<EnemyActor> rock = battle()->SpawnEnemy(0, 101, 0);
  Ref<EnemyActor> crack = battle()->SpawnEnemy(1, 113, 0);
  Ref<EnemyActor> mole = battle()->SpawnEnemy(2, 121, 0);
  Ref<EnemyActor> coin = battle()->SpawnEnemy(0, 201, -2);
  size_t before = battle()->Actors().size();
  battle()->DestroyAllObtascle();
  // The rock and the crack leave the actor list at once, while their objects are checked a frame
  // later. The mole stays listed although it is dead.
  EXPECT_EQ(battle()->Actors().size(), before - 2);
  Step();
  EXPECT_FALSE(rock.Get());
  EXPECT_FALSE(crack.Get());
  ASSERT_TRUE(mole.Get() && coin.Get());
  EXPECT_EQ(mole->State(), EnemyActor::EnemyState::dead) << "the mole is hit and moves on";
  EXPECT_EQ(coin->State(), EnemyActor::EnemyState::alive);
  EXPECT_EQ(battle()->FeverPoint(), 0) << "no fever points for the clean-up";
}

TEST_F(RunTest, TheBreakThatFillsTheFeverGaugeResetsItAndLosesTheRest) {
  Groups();
  StartRun(9901);
  // Read from the table, so the test keeps working if the limit is tuned, provided it stays above
  // 10.
  const int feverMax = TableManager::Instance()->game_parameterList.GetRow(1)->fever_max;
  ASSERT_GT(feverMax, 10);
  EXPECT_FALSE(battle()->DestroyObjectProcess(feverMax - 10));
  EXPECT_EQ(battle()->FeverPoint(), feverMax - 10);
  // Brings the gauge to 10 over the limit. The return value reports that it filled, and the 10
  // extra points are not carried over.
  EXPECT_TRUE(battle()->DestroyObjectProcess(20));
  EXPECT_EQ(battle()->FeverPoint(), 0) << "points above fever_max are lost";
  // Reaching the limit exactly is enough to fill it.
  EXPECT_TRUE(battle()->DestroyObjectProcess(feverMax));
  EXPECT_EQ(battle()->FeverPoint(), 0);
}

TEST_F(RunTest, ATutorialEventHoldsOffDeathUntilItIsDone) {
  Groups();
  StartRun(9902);
  // The event row begins at distance 5, about 150 frames in at 2 metres a second.
  ASSERT_TRUE(StepUntil([&] { return battle()->TutorialEventType() == 1; }, 600));
  EXPECT_TRUE(battle()->isTutorialForce());
  battle()->SpawnEnemy(1, 101, 0);
  // As long as the other tests allow for a rock to arrive and kill, so surviving it is down to the
  // event.
  Step(240);
  EXPECT_FALSE(player()->IsDead());
  battle()->EndTutorialEvent();
  battle()->SpawnEnemy(1, 101, 0);
  EXPECT_TRUE(StepUntil([&] { return player()->IsDead(); }, 240));
}

// What is drawn later covers what is drawn earlier: the render order's key.
int DrawKey(const Renderer* r) { return SortingLayers::Order(r->sortingLayerName()) * 100000 + r->sortingOrder; }

// Every renderer of the player is compared with every one of the rock, so his lowest part must lie
// above its highest. The layer outweighs the order in the key: layer 2 with order 0 gives 200000,
// layer 1 with order 500 only 100500.
TEST_F(RunTest, ThePlayerIsDrawnOverTheObstacleThatReachesHim) {
  Groups();
  StartRun(9901);
  battle()->SpawnEnemy(1, 101, 0);
  ASSERT_TRUE(StepUntil([&] { return player()->IsDead(); }, 240));
  EnemyActor* rock = FindEnemy(101);
  ASSERT_NE(rock, nullptr);
  ASSERT_NE(player()->ResourceObject(), nullptr);
  // Inactive renderers are included, so parts that are switched off at this moment must keep the
  // order as well.
  const auto own = player()->ResourceObject()->GetComponentsInChildren<Renderer>(true);
  const auto theirs = rock->gameObject()->GetComponentsInChildren<Renderer>(true);
  ASSERT_FALSE(own.empty());
  ASSERT_FALSE(theirs.empty());
  for (const Renderer* p : own)
    for (const Renderer* o : theirs)
      EXPECT_GT(DrawKey(p), DrawKey(o)) << p->gameObject()->name() << " under " << o->gameObject()->name();
}

TEST_F(RunTest, DeathStopsTheMapAndTheDistance) {
  Groups();
  StartRun(9901);
  battle()->SpawnEnemy(1, 101, 0);
  ASSERT_TRUE(StepUntil([&] { return player()->IsDead(); }, 240));
  Step(2);
  EXPECT_TRUE(battle()->IsDieProcess());
  EXPECT_EQ(battle()->TotalSpeed(), 0.0f);
  float d = battle()->CurrentDistance();
  Step(60);
  // Compared exactly, without a tolerance, because even a slow creep after death would be wrong.
  EXPECT_EQ(battle()->CurrentDistance(), d);
}

// Bad input: a clear log line names the id or path; the run goes on.
class BadInputTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Set after the fixture's own setup, so messages from loading the shipped tables are not
    // collected. Lines of every level are kept.
    Log::SetSink([this](Log::Level, const std::string& line) { logged += line + "\n"; });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be removed before the fixture is gone.
    Log::SetSink(nullptr);
    RunTest::TearDown();
  }
  std::string logged;
};

TEST_F(BadInputTest, AStageWithoutRowsStartsNoRun) {
  Groups();
  // The stage has no rows. StartRun still steps past the usual delay, so a callback that came
  // anyway would be counted.
  StartRun(4242);
  EXPECT_EQ(BattleManager::CurrentRun(), nullptr);
  EXPECT_EQ(runLive, 0);
  EXPECT_NE(logged.find("stage 4242"), std::string::npos) << logged;
}

TEST_F(BadInputTest, AMissingPatternOrHeroIsLoggedAndTheRunGoesOn) {
  TableManager* t = TableManager::Instance();
  // The pattern cell offers 4243, which has no rows, and 9970, which has. Both expected log lines
  // appear only if both get drawn, and that rests on StartRun's default seed.
  AddRows(t->stageList, "990301,9903,9903,0.0,0.0,4243;9970,0,0,1,0\n");
  AddRows(t->stage_balanceList, "990301,9903,0.0,0.0,0.0,1.0\n");
  // The entry at 1.0 names a hero that does not exist, and the one at 2.0 a valid coin, which must
  // still spawn after the failure.
  AddRows(t->patternList, "997001,9970,1.0,777,0,0\n997002,9970,2.0,0,201,0\n");
  Groups();
  StartRun(9903);
  Step(240);
  EXPECT_GT(battle()->CurrentDistance(), 5.0f);
  EXPECT_NE(logged.find("Not Found Move Pattern! (pattern 4243"), std::string::npos) << logged;
  EXPECT_NE(logged.find("hero 777"), std::string::npos) << logged;
  EXPECT_NE(FindEnemy(201), nullptr) << "the good cells still spawn";
  EXPECT_EQ(FindEnemy(777), nullptr);
}

TEST_F(BadInputTest, AVisualMissingOrLackingItsChildrenIsLoggedAndTheObjectPlaysWithoutIt) {
  TableManager* t = TableManager::Instance();
  // Hero 9001 points to a visual that cannot be loaded. Hero 9002 is a coin whose visual exists
  // but is a finish line, without the two looks a coin switches between.
  AddRows(t->heroList,
          "9001,Char/Nowhere/none,10,0,1,1,,,\n"
          "9002,Char/Etc/FinishLine,0,1,1,1,Effect/ef_GetCoin,,\n");
  AddRows(t->itemList, "9001,diamond,1,0\n");
  AddRows(t->game_itemList, "900101,9003,9001,100\n");
  AddRows(t->heroList, "9003,Char/Item/coin,0,9003,1,1,Effect/ef_GetCoin,,\n");
  Groups();
  StartRun(9901);
  EnemyActor* rock = battle()->SpawnEnemy(0, 9001, 0);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->ResourceObject(), nullptr);
  EXPECT_NE(logged.find("Char/Nowhere/none"), std::string::npos) << logged;
  EnemyActor* coin = battle()->SpawnEnemy(2, 9002, 0);
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(logged.find("coin visual 'Char/Etc/FinishLine' lacks its \"normal\" or \"double\" child"),
            std::string::npos)
      << logged;
  // Unlike a missing visual, an unknown item type yields no actor at all, so callers of SpawnEnemy
  // have to expect null.
  EXPECT_EQ(battle()->SpawnEnemy(1, 9003, 0), nullptr) << "an item type that names no object type";
  EXPECT_NE(logged.find("\"diamond\""), std::string::npos) << logged;
  // Five seconds let the objects with faulty visuals move through the field, and the run must
  // still exist afterwards.
  Step(300);
  EXPECT_TRUE(BattleManager::CurrentRun());
}

}  // namespace
