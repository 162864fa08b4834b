/*
 * Checks the values an animation curve gives and how the position and alpha tweens move over
 * engine frames. The curve tests need no engine. The tween tests set up a tween on an object, step
 * the engine a counted number of frames, and read back the object and the callbacks.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TimeHolds.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/IAlphaTarget.h"
#include "platform/anim/TweenAlpha.h"
#include "platform/anim/TweenPosition.h"

namespace {

// Each key is time, value, slope in, slope out. Leaving with slope 2 and arriving with 0 gives 2t
// - t*t, so t = 0.25 yields 0.5 - 0.0625 = 0.4375. Times outside the keys hold the nearest end
// value.
TEST(AnimationCurveTest, LaneFollowingCurveIsEaseOut) {
  const AnimationCurve lane({{0, 0, 0, 2}, {1, 1, 0, 0}});
  const struct {
    float t, expected;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.4375f}, {0.5f, 0.75f}, {0.75f, 0.9375f}, {1, 1}, {3, 1}};
  for (const auto& c : cases) EXPECT_NEAR(lane.Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
}

TEST(AnimationCurveTest, JsonKeysWithAndWithoutSlopes) {
  AnimationCurve c;
  std::string error;
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0], [2, 4]]"), c, error)) << error;
  EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-5f);  // straight line
  ASSERT_TRUE(AnimationCurve::FromJson(
      nlohmann::json::parse(R"([{"time":0,"value":0,"out":2},{"time":1,"value":1,"in":0}])"), c, error));
  EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-5f);

  // All four texts are valid JSON, so the refusal comes from FromJson: not an array, a key without
  // a value, times that run backwards, a time that is no number.
  const char* bad[] = {R"({"a":1})", R"([[0]])", R"([[1, 0], [0, 1]])", R"([["x", 1]])"};
  for (const char* text : bad) {
    // A message left from the previous text would make the check for a non-empty error pass by
    // itself.
    error.clear();
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), c, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Stands in for a drawn component: the fade finds it through IAlphaTarget on the same object.
class FakeSprite : public Component, public IAlphaTarget {
 public:
  float a = 1;
  float alpha() const override { return a; }
  void SetAlpha(float value) override { a = value; }
};

class TweenTest : public EngineFixture {
 protected:
  // A frame lasts 1/60 s, so 0.1 s takes 6 frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
};

TEST_F(TweenTest, DashPlaysForwardFinishesOnceAndPlaysBack) {
  GameObject* body = GameObject::Create("body");
  auto* tween = body->AddComponent<TweenPosition>();
  tween->from = {0, 0};
  tween->to = {0, -1.1f};
  tween->duration = 0.1f;  // 6 frames
  int finished = 0;
  tween->onFinished.push_back([&] { ++finished; });
  Frames(1);
  EXPECT_EQ(body->transform()->localPosition().y, 0.0f);  // not played on start

  tween->PlayForward();
  Frames(3);
  EXPECT_NEAR(body->transform()->localPosition().y, -0.55f, 1e-4f);
  EXPECT_EQ(finished, 0);
  Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(body->transform()->localPosition().y, -1.1f);
  // Frames after the end must not report the finish a second time.
  Frames(5);
  EXPECT_EQ(finished, 1);

  tween->PlayReverse();
  Frames(6);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(body->transform()->localPosition().y, 0.0f);

  // Forward again from the end starts over, so a second dash dashes.
  tween->PlayForward();
  Frames(6);
  EXPECT_FLOAT_EQ(body->transform()->localPosition().y, -1.1f);
  tween->PlayForward();
  Frames(1);
  EXPECT_NEAR(body->transform()->localPosition().y, -1.1f / 6, 1e-4f);
}

TEST_F(TweenTest, AlphaPlaysOnStartAndUnscaledTimeRunsDuringPause) {
  GameObject* label = GameObject::Create("label");
  auto* sprite = label->AddComponent<FakeSprite>();
  auto* fade = label->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.5f;
  fade->playOnStart = true;
  fade->ignoreTimeScale = true;
  // A fade never gives -1, so equality with the sprite later proves that the callback ran.
  float seen = -1;
  fade->onAlpha = [&](float a) { seen = a; };
  TimeHolds::Take(TimeHold::Pause, 0);
  Frames(15);
  EXPECT_NEAR(sprite->a, 0.5f, 1e-4f);
  EXPECT_EQ(seen, sprite->a);

  // Another 15 frames of running time would have brought the alpha to 0.
  fade->ignoreTimeScale = false;
  Frames(15);
  EXPECT_NEAR(sprite->a, 0.5f, 1e-4f);  // scaled time stands still
  // Pairs with the Take above, so the pause does not outlast this test.
  TimeHolds::Release(TimeHold::Pause);
}

}  // namespace
