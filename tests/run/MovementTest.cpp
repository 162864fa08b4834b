/*
 * Checks how run objects move by stepping the headless engine a fixed number of frames and
 * comparing positions with values worked out by hand. Enemies take their pace from the map that
 * BeginRun hands to BattleManager, or from the player while a magnet pulls them. Goods and
 * generator paths run on their own clocks and report their end through a callback, which the tests
 * count to prove it comes once or not at all.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "platform/Ref.h"
#include "platform/TimeHolds.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/Actor.h"
#include "run/EnemyActor.h"
#include "run/EnemyMovement.h"
#include "run/GoodsMovement.h"
#include "run/MapController.h"
#include "run/MovementGenerator.h"
#include "run/RunView.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

// The player's lane following: keys (0, 0, out 2) and (1, 1, in 0), which is
// 2t - t^2 on 0..1 and 1 after.
TEST(LaneCurve, EasesOutAndHolds) {
  AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0, 0}});
  // Inside the keys the values follow 2t - t^2: at 0.25 that is 0.5 - 0.0625 = 0.4375. The last
  // two cases lie outside the keys and must hold the nearest key's value.
  struct Case {
    float t, expected;
  } cases[] = {{0, 0}, {0.25f, 0.4375f}, {0.5f, 0.75f}, {0.75f, 0.9375f}, {1, 1}, {1.5f, 1}, {-1, 0}};
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

class MovementTest : public RunFixture {
 protected:
  // The base set-up comes first because it installs physics and loads the tables. The run begins
  // without a player; the magnet tests begin it again with one.
  void SetUp() override {
    RunFixture::SetUp();
    GameObject* mapObj = GameObject::Create("map");
    map = mapObj->AddComponent<MapController>();
    BattleManager::Instance()->BeginRun(map, nullptr);
  }

  // Gravity is switched off so that the rise comes from EnemyMovement alone. The caller must have
  // a run with a map in place before stepping.
  EnemyActor* MakeEnemy(Vec3 at) {
    GameObject* obj = GameObject::Create("enemy");
    obj->transform()->SetPosition(at);
    auto* body = obj->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    auto* enemy = obj->AddComponent<EnemyActor>();
    enemy->body = body;
    obj->AddComponent<EnemyMovement>()->SetActor(enemy);
    return enemy;
  }

  MapController* map = nullptr;
};

TEST_F(MovementTest, EnemyRisesFourUnitsPerSecondAtSpeedOne) {
  EnemyActor* enemy = MakeEnemy({0, -6.4f, 0});
  Step(60);
  EXPECT_NEAR(enemy->transform()->position().y, -6.4f + 4.0f, 1e-3f);
}

TEST_F(MovementTest, EnemyIsRemovedOnlyAboveThirteenTenthsOfTheView) {
  // View y 1.3 of the run's field, wherever the camera looks.
  const float removal = RunView::ViewportToWorld({0, EnemyMovement::RemoveAboveView, 0}).y;
  EXPECT_NEAR(removal, RunView::FieldBottom + 1.3f * RunView::FieldHeight, 1e-4f);
  // Ref reads as null once its object is destroyed, so it can be tested after the step where a
  // plain pointer would dangle.
  Ref<GameObject> below = MakeEnemy({0, removal - 0.24f, 0})->gameObject();
  Ref<GameObject> above = MakeEnemy({2.2f, removal + 0.06f, 0})->gameObject();
  int removedSlot = -1;
  above->GetComponent<EnemyActor>()->InitSlotNumber = 2;
  above->GetComponent<EnemyActor>()->callback_destroy = [&](ActorBase::ObjectType, int slot) { removedSlot = slot; };
  Step();
  EXPECT_TRUE(below.Get());
  EXPECT_FALSE(above.Get());
  EXPECT_EQ(removedSlot, 2);
}

TEST_F(MovementTest, CollectedEnemyKeepsRisingUntilRemoved) {
  // At 4 units per second, 10 frames rise about 0.67, which is still below the removal height 1.24
  // up. After 40 frames the rise would be about 2.67, so the enemy must be gone.
  const float start = RunView::ViewportToWorld({0, EnemyMovement::RemoveAboveView, 0}).y - 1.24f;
  EnemyActor* enemy = MakeEnemy({0, start, 0});
  enemy->RunDestroy(false);
  Ref<GameObject> obj = enemy->gameObject();
  Step(10);
  ASSERT_TRUE(obj.Get());
  EXPECT_GT(obj->transform()->position().y, start + 0.5f);
  Step(30);
  EXPECT_FALSE(obj.Get());
}

TEST_F(MovementTest, MagnetTargetClosesTenTimesFrameTimeOfTheGapWhateverTheMapSpeed) {
  GameObject* playerObj = GameObject::Create("player_01");
  playerObj->transform()->SetPosition({0, 3.4f, 0});
  BattleManager::Instance()->BeginRun(map, playerObj->AddComponent<Actor>());
  EnemyActor* enemy = MakeEnemy({2.2f, -2, 0});
  enemy->SetMagnetTarget(true);
  // Each frame closes 10/60, a sixth, of the remaining gap: the first takes x from 2.2 to about
  // 1.83 and y from -2 to -1.1. The second pass stops the map and expects the same pull.
  for (float mapSpeed : {1.0f, 0.0f}) {
    map->distanceSpeed = mapSpeed;
    Vec3 before = enemy->transform()->position();
    Step();
    Vec3 expected = Lerp(before, Vec3(0, 3.4f, 0), 10 * Dt);
    Vec3 now = enemy->transform()->position();
    EXPECT_NEAR(now.x, expected.x, 1e-4f) << "map speed " << mapSpeed;
    EXPECT_NEAR(now.y, expected.y, 1e-4f) << "map speed " << mapSpeed;
  }
}

TEST_F(MovementTest, MagnetPullAfterALongFrameStopsAtThePlayer) {
  GameObject* playerObj = GameObject::Create("player_01");
  playerObj->transform()->SetPosition({0, 3.4f, 0});
  BattleManager::Instance()->BeginRun(map, playerObj->AddComponent<Actor>());
  EnemyActor* enemy = MakeEnemy({2.2f, -2, 0});
  enemy->SetMagnetTarget(true);
  // A 0.25 s frame (the engine's longest) makes 10 x frame time 2.5.
  TimeHolds::Take(TimeHold::Developer, 0.25f / Dt);
  // Unless the factor is held at 1, 2.5 would carry the enemy past the player, with x going from
  // 2.2 to -3.3.
  Step();
  TimeHolds::Release(TimeHold::Developer);
  Vec3 now = enemy->transform()->position();
  EXPECT_NEAR(now.x, 0, 1e-4f);
  EXPECT_NEAR(now.y, 3.4f, 1e-4f);
}

TEST_F(MovementTest, StoppedMapStopsEnemies) {
  EnemyActor* enemy = MakeEnemy({0, -3, 0});
  map->SetDistanceSpeed(0);
  Step(30);
  EXPECT_FLOAT_EQ(enemy->transform()->position().y, -3);
}

TEST_F(MovementTest, GoodsArriveAtTheCounterInTwoTenthsOfASecond) {
  GameObject* obj = GameObject::Create("ef_GetCoin");
  obj->transform()->SetLocalPosition({2.2f, 1, 0});
  auto* goods = obj->AddComponent<GoodsMovement>();
  int arrivals = 0;
  // Starts as a type other than the expected one, so that reading coin later proves the callback
  // passed it.
  ActorBase::ObjectType got = ActorBase::ObjectType::magnet;
  goods->SetEndCallback(ActorBase::ObjectType::coin, nullptr, nullptr,
                        [&](ActorBase::ObjectType t, const heroRow*, const itemRow*) {
                          ++arrivals;
                          got = t;
                        });
  const Vec3 counter = {-0.5f, 6, 0};
  goods->Set(counter);
  Step(6);
  // Halfway in time with three equal start points: start + (end - start) x 0.5^3.
  EXPECT_NEAR(obj->transform()->localPosition().y, 1 + 5 * 0.125f, 1e-3f);
  // Eleven frames are 11/60 s, just short of 0.2 s. The twelfth reaches it, and only then may the
  // callback run.
  Step(5);
  EXPECT_EQ(arrivals, 0);
  Step();
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(got, ActorBase::ObjectType::coin);
  EXPECT_EQ(obj->transform()->localPosition(), counter);
  Step(10);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(MovementTest, DeactivatedGoodsStopFlying) {
  GameObject* obj = GameObject::Create("ef_GetBox");
  auto* goods = obj->AddComponent<GoodsMovement>();
  int arrivals = 0;
  goods->SetEndCallback(ActorBase::ObjectType::box, nullptr, nullptr,
                        [&](ActorBase::ObjectType, const heroRow*, const itemRow*) { ++arrivals; });
  goods->Set({2, 6, 0});
  Step(3);
  // Switching the object off cancels the flight, and switching it on again must not resume it. The
  // 20 frames that follow would be enough for a whole flight.
  obj->SetActive(false);
  obj->SetActive(true);
  Step(20);
  EXPECT_EQ(arrivals, 0);
  EXPECT_FALSE(goods->isStart);
}

class MovementGeneratorTest : public RunFixture {
 protected:
  MovementGenerator* Make() {
    auto* mg = GameObject::Create("mover")->AddComponent<MovementGenerator>();
    // Evenly spaced control points make the Bezier a straight line with constant speed, so y is
    // simply 3 times the step's progress.
    MovementGenerator::Data straight;  // points on a line: y = 3 x curve
    straight.srcPosition = {0, 0, 0};
    straight.pos1 = {0, 1, 0};
    straight.pos2 = {0, 2, 0};
    straight.destPosition = {0, 3, 0};
    straight.duration = 1;
    mg->pathList = {straight};
    mg->SetEndCallback([this](GameObject*) { ++ends; });
    return mg;
  }
  int ends = 0;
};

TEST_F(MovementGeneratorTest, SpeedFactorAccumulatesOverPlays) {
  MovementGenerator* mg = Make();
  mg->Play({0, 0, 0}, 2, nullptr, false);
  mg->Play({0, 0, 0}, 2, nullptr, false);
  EXPECT_FLOAT_EQ(mg->speed, 4);
  Step(3);  // e = 3/60 s x 4 = 0.2 of the step
  EXPECT_NEAR(mg->transform()->position().y, 0.6f, 1e-4f);
  // Sixteen frames in all at speed 4 give 16/60 x 4 = 1.07, just past the end of the one-second
  // step.
  Step(13);  // past e = 1: the step ends, then the path
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(mg->IsEnd());
}

TEST_F(MovementGeneratorTest, StepsAreRelativeToThePlayPosition) {
  MovementGenerator* mg = Make();
  mg->Play({1, 5, 0}, 1, nullptr, false);
  // Half of the one-second step covers half of the 3 units, so y is 1.5 above the play position.
  Step(30);
  EXPECT_NEAR(mg->transform()->position().x, 1, 1e-4f);
  EXPECT_NEAR(mg->transform()->position().y, 5 + 1.5f, 1e-3f);
}

TEST_F(MovementGeneratorTest, EmptyPathEndsAtOnce) {
  MovementGenerator* mg = Make();
  mg->pathList.clear();
  mg->Play({0, 0, 0}, 1, nullptr, false);
  Step();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(mg->IsEnd());
}

TEST_F(MovementGeneratorTest, StepWithoutDurationNeverCompletes) {
  MovementGenerator* mg = Make();
  mg->pathList[0].duration = 0;
  mg->Play({0, 0, 0}, 1, nullptr, false);
  // Two seconds would finish the usual step twice over, yet with a zero duration neither the
  // callback nor the end flag may appear.
  Step(120);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(mg->isEnd);
}

}  // namespace
