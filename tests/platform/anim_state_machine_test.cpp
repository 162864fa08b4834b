/*
 * Loads a state machine from JSON into an Animator, steps the engine, and checks the current
 * state, the parameters and the object's scale. A test sets a parameter between frames, and the
 * next frame acts on it by taking a transition and running the entered state's behaviours. Times
 * are counted in frames of 1/60 s, and a state without a clip counts as one second long. The last
 * fixture-free tests cover the random behaviour's odds and the parser's messages.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace {

// The player's visual, reduced to what the hooks do: "isHit" and "isRight"
// are one-shot flags cleared when their state is entered, "idle_number"
// picks an idle variant.
const char* PlayerMachine = R"({
  "parameters": { "isHit": "bool", "isRight": "bool", "isDead": "bool", "idle_number": "int", "Pressed": "trigger" },
  "entry": "idle",
  "clips": { "pulse": { "length": 0.5, "curves": [ { "property": "scale.x", "keys": [[0, 1], [0.5, 2]] } ] } },
  "states": {
    "idle": {
      "behaviours": [ { "type": "AnimationStateControl_Random", "ratio": 100, "fromValue": 0, "toValue": 2 } ],
      "transitions": [ { "to": "hit", "conditions": [ { "param": "isHit", "mode": "if" } ] },
                       { "to": "right", "conditions": [ { "param": "isRight", "mode": "if" } ] },
                       { "to": "idle2", "conditions": [ { "param": "idle_number", "mode": "equals", "value": 2 } ],
                         "exitTime": 1.0 },
                       { "to": "pulse", "conditions": [ { "param": "Pressed" } ] } ]
    },
    "idle2": {
      "behaviours": [ { "type": "AnimationStateControl_Int", "value": 0 } ],
      "transitions": [ { "to": "idle", "exitTime": 0.5 } ]
    },
    "hit": {
      "behaviours": [ { "type": "AnimationStateControl" } ],
      "transitions": [ { "to": "idle", "exitTime": 0.5 } ]
    },
    "right": {
      "behaviours": [ { "type": "AnimationStateControl", "key": "isRight", "value": false } ],
      "transitions": [ { "to": "idle", "exitTime": 0.25 } ]
    },
    "pulse": { "clip": "pulse", "transitions": [ { "to": "idle", "exitTime": 1.0 } ] },
    "dead": {}
  },
  "anyState": [ { "to": "dead", "conditions": [ { "param": "isDead", "mode": "if" } ] } ]
})";

// Gives each test a fresh object whose Animator runs PlayerMachine, with no frame stepped yet.
// Tests step one frame first so that the entry state is running.
class AnimatorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    visual = GameObject::Create("visual");
    animator = visual->AddComponent<Animator>();
    ASSERT_TRUE(animator->LoadController(PlayerMachine, "player.json"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  GameObject* visual = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EnterHooksResetTheirParameters) {
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_EQ(animator->GetInteger("idle_number"), 2);  // ratio 100: always toValue

  animator->SetBool("isHit", true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "hit");
  EXPECT_FALSE(animator->GetBool("isHit"));  // AnimationStateControl, default key and value
  // An exitTime is a share of the state's length: 0.5 of one second is 30 frames.
  Frames(30);
  EXPECT_EQ(animator->currentStateName(), "idle");  // the flag was cleared: no second hit

  // This state's behaviour names its key and value itself, where "hit" relies on the defaults.
  animator->SetBool("isRight", true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "right");
  EXPECT_FALSE(animator->GetBool("isRight"));
}

TEST_F(AnimatorTest, ExitTimeIntHookAndAnyState) {
  Frames(1);
  // The frame that enters idle does not count towards its time, so after 60 frames in all idle is
  // still one frame short of its second. The condition idle_number == 2 has held since entry; only
  // the exitTime keeps the transition back.
  Frames(59);
  EXPECT_EQ(animator->currentStateName(), "idle");  // one second not yet over
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "idle2");
  EXPECT_EQ(animator->GetInteger("idle_number"), 0);  // AnimationStateControl_Int

  animator->SetBool("isDead", true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "dead");
  // Nothing clears isDead, so the any-state transition stays due in all of these frames.
  Frames(5);
  EXPECT_EQ(animator->currentStateName(), "dead");  // any-state does not re-enter itself
}

TEST_F(AnimatorTest, TriggerIsConsumedAndClipSamplesTheObject) {
  Frames(1);
  animator->SetTrigger("Pressed");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "pulse");
  // 15 frames are 0.25 s, half of the 0.5 s clip, so the scale is midway between 1 and 2. The next
  // 15 reach exitTime 1.0, the end of the clip.
  Frames(15);
  EXPECT_NEAR(visual->transform()->localScale().x, 1.5f, 1e-3f);
  Frames(15);
  EXPECT_EQ(animator->currentStateName(), "idle");
  // Were the trigger still set, idle would go straight back to pulse in this frame.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "idle");
}

// A pooled visual taken out again must not keep the pose and flags of its
// last use (a mole knocked away, a hit flag left set).
TEST_F(AnimatorTest, EnabledAgainItStartsOverFromTheEntryState) {
  Frames(1);
  animator->SetTrigger("Pressed");
  Frames(10);
  ASSERT_EQ(animator->currentStateName(), "pulse");
  // Pulse has no transition on isRight and no behaviour that resets it, so only the restart can
  // clear it.
  animator->SetBool("isRight", true);
  visual->SetActive(false);
  visual->SetActive(true);
  // Checked without stepping a frame: enabling alone brings back the entry state and the
  // parameters' starting values.
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_FALSE(animator->GetBool("isRight"));
  // With 0 the transition to idle2 cannot apply, which leaves pulse as the one to be taken.
  animator->SetInteger("idle_number", 0);
  animator->SetTrigger("Pressed");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "pulse");
  EXPECT_NEAR(visual->transform()->localScale().x, 1.0f, 1e-3f);  // the clip starts from its first key
}

TEST(AnimationStateControlRandomTest, RatioIsThePercentageOfToValue) {
  std::string error;
  auto c = AnimatorController::Parse(R"({"parameters": {"idle_number": "int"}, "entry": "a", "states": {"a": {
      "behaviours": [{"type": "AnimationStateControl_Random", "ratio": 30, "fromValue": 5, "toValue": 7}]}}})",
                                     "random.json", error);
  ASSERT_TRUE(c) << error;
  EngineOptions o;
  o.headless = true;
  Engine engine(o);
  ASSERT_TRUE(engine.Init());
  // A seed made from the test's name repeats the same draws on every run.
  Random::Seed(std::hash<std::string>{}("RatioIsThePercentageOfToValue"));
  auto* animator = GameObject::Create("v")->AddComponent<Animator>();
  int to = 0;
  for (int i = 0; i < 1000; ++i) {
    // Setting the controller again restarts the machine, and advancing by 0 enters the entry state
    // without passing time, so each round makes one new draw.
    animator->SetController(c);
    animator->Advance(0);
    int v = animator->GetInteger("idle_number");
    ASSERT_TRUE(v == 5 || v == 7);
    to += v == 7;
  }
  // About 300 of 1000 draws are expected at 30 percent. The standard deviation is near 14.5, so
  // the margin of 60 is roughly four of them.
  EXPECT_NEAR(to, 300, 60);
}

TEST(AnimatorControllerTest, BadContentNamesFileAndKey) {
  // The first text is not JSON at all: Parse reports that through its error string too and does
  // not throw. The others are well-formed but break a rule, such as "if" on an int parameter or a
  // transition that has neither conditions nor an exitTime.
  const struct {
    const char* json;
    const char* mentions;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"entry": "a", "states": {"a": {"transitions": [{"to": "b", "exitTime": 1}]}}})",
       "states.a.transitions[0].to"},
      {R"({"entry": "a", "states": {"a": {"transitions": [{"to": "a"}]}}})", "needs conditions or an exitTime"},
      {R"({"parameters": {"x": "int"}, "entry": "a", "states": {"a": {"transitions": [{"to": "a",
          "conditions": [{"param": "x", "mode": "if"}]}]}}})",
       "does not apply"},
      {R"({"parameters": {"x": "colour"}, "entry": "a", "states": {"a": {}}})", "parameters.x"},
      {R"({"entry": "a", "states": {"a": {"behaviours": [{"type": "Nope"}]}}})", "unknown behaviour type"},
      {R"({"entry": "a", "states": {"a": {"behaviours": [{"type": "AnimationStateControl", "value": 3}]}}})",
       "behaviours[0]: value"},
      {R"({"entry": "zz", "states": {"a": {}}})", "entry"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.json, "Char/Anim/x.json", error), nullptr) << c.json;
    EXPECT_NE(error.find("Char/Anim/x.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace

namespace {

// A held state plays on past its exit time and through any-state
// transitions; a pooled animator enabled again is free once more.
TEST_F(AnimatorTest, AHeldStateTakesNoTransitionUntilEnabledAgain) {
  Frames(1);
  animator->holdState = true;
  ASSERT_TRUE(animator->Play("hit"));
  animator->SetBool("isDead", true);
  Frames(90);  // hit (1 s long) leaves at half its length; dead is due at once
  EXPECT_EQ(animator->currentStateName(), "hit");
  // Time in a held state runs on beyond its length: 90 frames are 1.5 s of a one-second state.
  EXPECT_GT(animator->normalizedTime(), 1.0f);

  visual->SetActive(false);
  visual->SetActive(true);
  EXPECT_FALSE(animator->holdState);
  // Set again because enabling put the parameters back to their starting values.
  animator->SetBool("isDead", true);
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "dead");
}

}  // namespace
