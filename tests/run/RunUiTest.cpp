/*
 * Checks the timing of the run's item timers and floating labels against the kinds of time hold.
 * Item timers stand still during a pause and start over on a second pickup, while labels ignore
 * slow motion and go back to the instance pool on real time. Durations come from the loaded
 * tables, so the frame counts are computed from them.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "platform/GameObject.h"
#include "platform/TimeHolds.h"
#include "resources/InstanceManager.h"
#include "run/GameLabelObject.h"
#include "run/ItemEffectData.h"

namespace {

using RunUiTest = BattleFixture;

TEST_F(RunUiTest, ASecondPickupRestartsTheTimerWithTheFullDuration) {
  Groups();
  const float magnet = TableManager::Instance()->game_parameterList.GetRow(1)->default_magnet_up;
  ASSERT_GT(magnet, 2.0f);
  auto* timer = GameObject::Create("magnet")->AddComponent<ItemEffectData>();
  timer->EffectType = ItemEffectData::ItemEffect::magnet;
  int ends = 0;
  timer->Set([&](ItemEffectData::ItemEffect type, bool) {
    EXPECT_EQ(type, ItemEffectData::ItemEffect::magnet);
    ++ends;
  });
  EXPECT_FLOAT_EQ(timer->EffectDuration(), magnet);
  Step(int((magnet - 1) * 60));
  // RemainValue grows with the elapsed share: for a duration of 5, four seconds in, it reads 4/5 =
  // 0.8.
  EXPECT_NEAR(timer->RemainValue(), (magnet - 1) / magnet, 0.02f);
  timer->Set([&](ItemEffectData::ItemEffect, bool) { ++ends; });
  // By now more than the full duration has passed since the first pickup, so a timer that had not
  // restarted would have ended.
  Step(int((magnet - 0.5f) * 60));
  EXPECT_EQ(ends, 0) << "counted from the second pickup";
  EXPECT_TRUE(timer->IsOn());
  Step(60);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer->IsOn());
}

TEST_F(RunUiTest, APauseDoesNotShortenATimer) {
  Groups();
  const float shield = TableManager::Instance()->game_parameterList.GetRow(1)->default_shield_up;
  auto* timer = GameObject::Create("shield")->AddComponent<ItemEffectData>();
  timer->EffectType = ItemEffectData::ItemEffect::shield;
  int ends = 0;
  timer->Set([&](ItemEffectData::ItemEffect, bool) { ++ends; });
  Step(30);
  TimeHolds::Take(TimeHold::Pause, 0);
  Step(600);
  TimeHolds::Release(TimeHold::Pause);
  // With the 30 frames before the pause this stops half a second short of the duration. Had the
  // 600 paused frames counted, the end would already have come.
  Step(int(shield * 60) - 60);
  EXPECT_EQ(ends, 0);
  Step(60);
  EXPECT_EQ(ends, 1);
}

TEST_F(RunUiTest, LabelsAreSeparateInstancesAndReturnAfterTheirDurationInRealTime) {
  Groups();
  GameLabelObject* a = GameLabelObject::Create({0, 1, 0}, "PERFECT!!", GameLabelObject::EffecType::rainbow, 60, 0.5f);
  GameLabelObject* b = GameLabelObject::Create({0, 1, 0}, "HIT!!", GameLabelObject::EffecType::yellow, 60, 0.5f);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->gameObject(), b->gameObject());
  TimeHolds::Take(TimeHold::SlowMotion, 0.1f);
  InstanceManager* pool = InstanceManager::Instance();
  EXPECT_TRUE(pool->IsActivated(a->gameObject()));
  // The appear animation (authored length) and then Duration, both in real time.
  Step(int((a->appearLength + a->Duration) * 60) + 3);
  EXPECT_FALSE(pool->IsActivated(a->gameObject()));
  EXPECT_FALSE(pool->IsActivated(b->gameObject()));
}

}  // namespace
