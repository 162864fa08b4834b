/*
 * Counts what subscribers receive while the engine is stepped a frame at a time. Timed streams
 * advance only through Frames, whereas a property delivers inside SetValue, so its tests need a
 * frame only to let a deferred destruction happen. A timed subscription starts counting on the
 * frame after it is made, which is why the frame counts are one larger than the durations suggest.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TimeHolds.h"
#include "platform/reactive/Reactive.h"
#include "platform/reactive/ReactiveProperty.h"

namespace {

class ReactiveTest : public EngineFixture {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
};

class Owner : public Component {};

TEST_F(ReactiveTest, SubscriptionEndsWithItsObject) {
  GameObject* screen = GameObject::Create("screen");
  int frames = 0;
  Subscription s = Reactive::EveryUpdate().Subscribe([&](uint64_t) { ++frames; });
  s.AddTo(screen);
  Frames(3);
  EXPECT_EQ(frames, 2);  // from the frame after subscribing
  GameObject::Destroy(screen);
  EXPECT_FALSE(s.IsDisposed());  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_TRUE(s.IsDisposed());
  int seen = frames;
  Frames(3);
  EXPECT_EQ(frames, seen);
}

TEST_F(ReactiveTest, SubscriptionEndsWithItsComponent) {
  GameObject* obj = GameObject::Create("obj");
  auto* owner = obj->AddComponent<Owner>();
  ReactiveProperty<int> coins(0);
  std::vector<int> seen;
  // Subscribing does not deliver the current value, so the initial 0 never reaches `seen`.
  Subscription s = coins.Subscribe([&](const int& v) { seen.push_back(v); });
  s.AddTo(owner);
  coins.SetValue(5);
  coins.SetValue(5);  // no change, no news
  Component::Destroy(owner);
  Frames(1);
  // The property outlives the component, so this value would still arrive if the subscription had
  // not ended with its owner.
  coins.SetValue(7);
  EXPECT_EQ(seen, std::vector<int>{5});
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_EQ(coins.listenerCount(), 0u);
}

TEST_F(ReactiveTest, IntervalWhereTakeAndTimer) {
  std::vector<int64_t> ticks;
  bool completed = false;
  // 0.07 s at 60 frames per second: ticks at frames 5, 9, 13, 17, ... (rounded down).
  Reactive::Interval(0.07f)
      .Where([](const int64_t& i) { return i % 2 == 0; })
      .Take(3)
      .Subscribe([&](const int64_t& i) { ticks.push_back(i); }, [&] { completed = true; });
  int timerFired = 0;
  bool timerDone = false;
  Subscription timer =
      Reactive::Timer(0.5f).Subscribe([&](const int64_t&) { ++timerFired; }, [&] { timerDone = true; });
  Frames(1);
  Frames(30);
  EXPECT_EQ(timerFired, 1);
  EXPECT_TRUE(timerDone);
  EXPECT_TRUE(timer.IsDisposed());
  Frames(30);
  // Where drops ticks 1 and 3, so the third value Take lets through is 4, the fifth tick, due at 5
  // * 0.07 = 0.35 s.
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 2, 4}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(timerFired, 1);
}

TEST_F(ReactiveTest, ScaledTimersStandStillWhilePaused) {
  int scaled = 0, unscaled = 0;
  Reactive::Interval(0.1f).Subscribe([&](const int64_t&) { ++scaled; });
  Reactive::Interval(0.1f, true).Subscribe([&](const int64_t&) { ++unscaled; });
  TimeHolds::Take(TimeHold::Pause, 0);
  // One frame to start and 30 that count make 0.5 s, hence five unscaled ticks of 0.1 s.
  Frames(31);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 5);
  TimeHolds::Release(TimeHold::Pause);
}

TEST_F(ReactiveTest, PropertyFirstAndDisposeStopsDelivery) {
  ReactiveProperty<std::string> language("en");
  std::vector<std::string> first, all;
  // First ends after "ko", while the plain subscription also hears "jp" and stops only at Dispose.
  language.Changes().First().Subscribe([&](const std::string& v) { first.push_back(v); });
  Subscription s = language.Subscribe([&](const std::string& v) { all.push_back(v); });
  language.SetValue("ko");
  language.SetValue("jp");
  s.Dispose();
  language.SetValue("de");
  EXPECT_EQ(first, std::vector<std::string>{"ko"});
  EXPECT_EQ(all, (std::vector<std::string>{"ko", "jp"}));
  EXPECT_EQ(language.Value(), "de");
}

}  // namespace
