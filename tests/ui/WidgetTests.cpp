// The small behaviours that screen and popup templates attach: stepped
// frame by frame on the headless engine.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/TimeHolds.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TweenScale.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "ui/AutoActivateObject.h"
#include "ui/ChildConverter.h"
#include "ui/Counter.h"
#include "ui/FixedCameraSize.h"
#include "ui/ImageResizer.h"
#include "ui/ReactiveSkeletalAnimation.h"
#include "ui/ReactiveTweener.h"
#include "ui/Rotate.h"
#include "ui/SpriteResizer.h"
#include "ui/TextEffect.h"
#include "ui/UIMainRoot.h"
#include "ui/UIToggleExtension.h"
#include "ui/UITogglePressed.h"
#include "ui/UiFixture.h"
#include "ui/UnscaledParticleAnimator.h"

namespace {

// Steps widget components frame by frame and checks what they leave on labels, tweens, transforms,
// particles, animators and cameras. Objects come either from JSON through Make or by hand through
// GameObject::Create and AddComponent. Each test then drives them by activation or a direct call,
// advances time with Step at 60 frames per second, and reads the result from the neighbouring
// component. The tests destroy what they build, and state shared beyond one object, such as a time
// hold, has to be put back before the next case runs.
class WidgetTest : public UiFixture {
 protected:
  // A template that does not parse gives nullptr here, so a caller that skips the null check would
  // dereference it.
  GameObject* Make(const std::string& json, const std::string& key) {
    const Template* t = Parse(json, key);
    return t ? t->Instantiate() : nullptr;
  }
};

TEST_F(WidgetTest, EveryWidgetLoadsFromATemplateWithItsFields) {
  GameObject* o = Make(R"({"name":"W","components":[
      {"type":"TextEffect","originColor":"#ffffff","effectColor":["#ff0000","#00ff00"]},
      {"type":"ReactiveTweener","Replay":true},
      {"type":"TweenScale","from":[1,1],"to":[2,2],"duration":0.5,"playOnStart":true,"curve":[[0,0],[1,1]]},
      {"type":"ReactiveSkeletalAnimation","aniName":"blink"},
      {"type":"Counter","labelText":"Number"},
      {"type":"AutoActivateObject","length":2},
      {"type":"AutoDestroyObject"},
      {"type":"ChildConverter","parent":"Number","ratio":0.01},
      {"type":"Rotate","angle":[0,0,0]},
      {"type":"UnscaledParticleAnimator"},
      {"type":"ParticleScaler","scaleFactor":2},
      {"type":"Toggle"},{"type":"UIToggleExtension","selectedColor":"#808080","normalColor":"#ffffff"},
      {"type":"UITogglePressed"},
      {"type":"SpriteRenderer"},{"type":"SpriteResizer"},
      {"type":"Camera"},{"type":"FixedCameraSize"}],
    "children":[{"name":"Number","components":[{"type":"Label","text":"9"}]}]})",
                       "widgets");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<TextEffect>()->effectColor.size(), 2u);
  EXPECT_TRUE(o->GetComponent<ReactiveTweener>()->Replay);
  // The TweenScale stands after the ReactiveTweener in the JSON and is still collected, so the
  // component order in a template does not matter here.
  EXPECT_EQ(o->GetComponent<ReactiveTweener>()->mTweener.size(), 1u);
  // The JSON gives only the name "Number"; loading has to turn it into the Label on the child of
  // that name.
  EXPECT_NE(o->GetComponent<Counter>()->labelText, nullptr);
  EXPECT_EQ(*o->GetComponent<AutoActivateObject>()->length, 2.0f);
  GameObject::Destroy(o);
}

TEST_F(WidgetTest, TextEffectCyclesColoursAndRestoresOnDeactivation) {
  const Color red = {1, 0, 0, 1}, green = {0, 1, 0, 1}, blue = {0, 0, 1, 1}, grey = {0.5f, 0.5f, 0.5f, 1};
  struct Case {
    std::vector<Color> colours;
    std::vector<Color> expected;  // the label's colours, in order, over 0.5 s
  } cases[] = {
      {{}, {blue}},  // no colours: the label keeps its own on every tick
      {{red, green}, {blue, red, green, red, green, red, green, red}},
  };
  for (const auto& c : cases) {
    GameObject* o = GameObject::Create("Text");
    auto* label = o->AddComponent<Label>();
    // Blue, the label's own colour, differs from the grey originColor, so the two can be told
    // apart: blue may show only before the first effect colour, grey only after deactivation.
    label->color = blue;
    auto* effect = o->AddComponent<TextEffect>();
    effect->originColor = grey;
    effect->SetEffectColor(c.colours);
    std::vector<Color> seen = {label->color};
    for (int i = 0; i < 30; ++i) {
      Step();
      // Records changes only, so the test fixes the order of the colours and how many changes fit
      // into 30 frames (seven for red and green), not the exact frame of each.
      if (!(label->color == seen.back())) seen.push_back(label->color);
    }
    EXPECT_EQ(seen, c.expected);
    o->SetActive(false);
    EXPECT_EQ(label->color, grey);
    Step(10);
    EXPECT_EQ(label->color, grey);  // the timer ended with the activation
    GameObject::Destroy(o);
  }
}

TEST_F(WidgetTest, ReactiveTweenerReplaysTweensOnActivation) {
  for (bool replay : {true, false}) {
    GameObject* o = Make(R"({"name":"T","components":[
        {"type":"TweenScale","from":[1,1],"to":[2,2],"duration":0.5,"playOnStart":true},
        {"type":"ReactiveTweener","Replay":)" +
                             std::string(replay ? "true" : "false") + "}]}",
                         std::string("tween") + (replay ? "1" : "0"));
    auto* tween = o->GetComponent<TweenScale>();
    // 40 frames are about 0.67 s, past the 0.5 s duration, so the tween has finished at factor 1
    // before the object is switched off and on.
    Step(40);
    EXPECT_EQ(tween->factor(), 1.0f);
    o->SetActive(false);
    o->SetActive(true);
    // playOnStart is true in both cases, yet only Replay restarts the tween on reactivation.
    // Without it the tween stays finished at factor 1.
    EXPECT_EQ(tween->isPlaying(), replay) << replay;
    EXPECT_EQ(tween->factor(), replay ? 0.0f : 1.0f) << replay;
    auto* rt = o->GetComponent<ReactiveTweener>();
    rt->PlayReverse();
    EXPECT_FALSE(tween->playingForward());
    rt->Play();
    EXPECT_TRUE(tween->playingForward());
    GameObject::Destroy(o);
  }
}

TEST_F(WidgetTest, ReactiveSkeletalAnimationPlaysOnceFromSetupPoseOnActivation) {
  GameObject* o = GameObject::Create("Skel");
  // Kept inactive while it is built, so the skeleton data and aniName are in place before the
  // activation that starts the animation.
  o->SetActive(false);
  auto* skeleton = o->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(skeleton->Load(R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},
      "animations":{"appear":{"bones":{"root":{"rotate":[[0,0],[1,90]]}}},"idle":{"bones":{}}}})",
                             "appear.json"));
  o->AddComponent<ReactiveSkeletalAnimation>()->aniName = "appear";
  o->SetActive(true);
  const auto* track = skeleton->state().GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->animation->name, "appear");
  EXPECT_FALSE(track->loop);
  // Half a second into the one-second "appear", so the later check for time 0 proves a restart and
  // not a track that never moved.
  Step(30);
  // A second, looping track that the component did not start; reactivation must remove it as well
  // as restart track 0.
  skeleton->state().SetAnimation(1, "idle", true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(skeleton->state().GetCurrent(1), nullptr);  // tracks cleared
  EXPECT_EQ(skeleton->state().GetCurrent(0)->time, 0.0f);
  GameObject::Destroy(o);
}

TEST_F(WidgetTest, CounterCountsNineToOneThenCalls) {
  GameObject* o = Make(R"({"name":"Counter","active":false,"components":[{"type":"Counter","labelText":"Number"}],
      "children":[{"name":"Number","components":[{"type":"Label"},
        {"type":"TweenScale","from":[1.5,1.5],"to":[1,1],"duration":0.3},{"type":"ReactiveTweener"}]}]})",
                       "counter");
  auto* counter = o->GetComponent<Counter>();
  auto* tween = o->transform()->Find("Number")->gameObject()->GetComponent<TweenScale>();
  int calls = 0;
  counter->Set([&calls] { ++calls; });
  // Checked before any Step: Set alone activates the object, shows the 9 and has the child's tween
  // running.
  EXPECT_TRUE(o->activeSelf());
  std::vector<std::string> shown = {counter->labelText->text()};
  EXPECT_TRUE(tween->isPlaying());
  // Runs 539 frames, one short of nine seconds. Each number lasts a second, so "1" is still
  // showing and the callback has not run; the two further frames pass the end.
  for (int frame = 1; frame < 9 * 60; ++frame) {
    Step();
    if (counter->labelText->text() != shown.back()) shown.push_back(counter->labelText->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(calls, 0);
  Step(2);
  EXPECT_EQ(calls, 1);

  // Off hides it and the count never ends.
  counter->Set([&calls] { ++calls; });
  // Stops one second into the second count. The nine seconds stepped after Off would be enough to
  // finish it, so calls staying at 1 shows that the callback was dropped.
  Step(60);
  counter->Off();
  EXPECT_FALSE(o->activeSelf());
  Step(9 * 60);
  EXPECT_EQ(calls, 1);
  GameObject::Destroy(o);
}

TEST_F(WidgetTest, AutoActivateObjectHidesAfterThreeSecondsAndCalls) {
  GameObject* o = GameObject::Create("Toast");
  o->SetActive(false);
  auto* a = o->AddComponent<AutoActivateObject>();
  int calls = 0;
  a->Begin([&calls] { ++calls; });
  EXPECT_TRUE(o->activeSelf());
  // No length is set, so this exercises the default. 178 frames are about 2.97 s, still visible;
  // three more make 181, about 3.02 s, and the object is hidden.
  Step(3 * 60 - 2);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(calls, 0);
  Step(3);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(calls, 1);
  GameObject::Destroy(o);
}

TEST_F(WidgetTest, ChildConverterFollowsAHundredthAndRotateTurnsAboutY) {
  GameObject* parent = GameObject::Create("Map");
  GameObject* child = GameObject::Create("Far");
  child->transform()->SetLocalPosition({1, 2, 0});
  auto* follower = child->AddComponent<ChildConverter>();
  // The two objects are not linked in the hierarchy; the child moves only through this pointer. It
  // keeps its own start as an offset: y = 2 + (-300 x 0.01) = -1.
  follower->parent = parent;
  parent->transform()->SetLocalPosition({0, -300, 0});
  Step();
  EXPECT_EQ(child->transform()->localPosition(), (Vec3{1, -1, 0}));

  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetLocalRotation(30);
  coin->transform()->SetLocalScale({2, 2, 1});
  coin->AddComponent<Rotate>();
  // Frames add up from case to case: 54 is 0.9 s or 90 degrees, 108 is 180 degrees, 216 is 360
  // degrees. The first case is the strict one, since a single frame of error there shifts x by
  // about 0.06, beyond the 0.02 tolerance.
  struct Case {
    int frames;
    float scaleX;  // 2 x cos(100 deg/s x elapsed)
  } cases[] = {{54, 0.0f}, {54, -2.0f}, {108, 2.0f}};
  for (const auto& c : cases) {
    Step(c.frames);
    EXPECT_NEAR(coin->transform()->localScale().x, c.scaleX, 0.02f) << c.frames;
    // The turn shows only as a change of x scale; y scale and the 30 degree rotation must stay as
    // they were set.
    EXPECT_EQ(coin->transform()->localScale().y, 2.0f);
    EXPECT_EQ(coin->transform()->localRotation(), 30.0f);
  }
  for (GameObject* g : {parent, child, coin}) GameObject::Destroy(g);
}

TEST_F(WidgetTest, UnscaledParticleAnimatorPlaysInRealTime) {
  for (float scale : {0.0f, 0.5f, 1.0f}) {
    GameObject* o = GameObject::Create("Fx");
    GameObject* p = GameObject::Create("Sparks", o);
    auto* ps = p->AddComponent<ParticleSystem>();
    // Duration and lifetime both outlast the one second stepped, so no particle expires and the
    // count is simply 20 per second x 1 s.
    ps->duration = 5;
    ps->rateOverTime = 20;
    ps->startLifetime = 5;
    o->AddComponent<UnscaledParticleAnimator>();
    // Scale 0 would freeze anything on scaled time, while scale 1 shows that the system is not
    // advanced twice at normal speed.
    TimeHolds::Take(TimeHold::Developer, scale);
    Step(61);  // the first frame starts the clock
    EXPECT_NEAR(ps->time(), 1.0f, 0.03f) << scale;
    EXPECT_NEAR(ps->particleCount(), 20, 2) << scale;
    // The hold outlives the object, so it must be released here or it would still slow the
    // following tests.
    TimeHolds::Release(TimeHold::Developer);
    GameObject::Destroy(o);
    Step();
  }
}

TEST_F(WidgetTest, ToggleExtensionTintsByStateAndPressedFiresTrigger) {
  GameObject* o = Make(R"({"name":"Tab","components":[{"type":"RectTransform"},{"type":"Image"},
      {"type":"Toggle"},{"type":"UIToggleExtension"},{"type":"UITogglePressed"}]})",
                       "tab");
  std::string error;
  auto controller = AnimatorController::Parse(R"({"parameters":{"Pressed":"trigger"},"entry":"idle","states":{
      "idle":{"transitions":[{"to":"pressed","conditions":[{"param":"Pressed","mode":"if"}]}]},
      "pressed":{"transitions":[{"to":"idle","exitTime":0.1}]}}})",
                                              "tab.controller", error);
  ASSERT_TRUE(controller) << error;
  auto* animator = o->AddComponent<Animator>();
  animator->SetController(controller);
  Step();
  auto* toggle = o->GetComponent<Toggle>();
  auto* image = o->GetComponent<Image>();
  auto* ext = o->GetComponent<UIToggleExtension>();
  EXPECT_EQ(image->color, Color::White());
  // The tint is expected at once, with no Step in between; the animator trigger needs frames,
  // hence the two steps below.
  toggle->SetIsOn(true);
  EXPECT_EQ(image->color, ext->SelectedColor());
  EXPECT_EQ(toggle->colors.highlightedColor, ext->SelectedColor());
  Step();
  Step();
  EXPECT_EQ(animator->currentStateName(), "pressed");
  toggle->SetIsOn(false);
  EXPECT_EQ(image->color, ext->NormalColor());
  // Half a second lets "pressed" pass its exit time and return to "idle".
  Step(30);
  EXPECT_EQ(animator->currentStateName(), "idle");  // turning off fires nothing
  ext->selectedColor = {1, 0, 0, 1};
  // Changes the state by the path without notification, so Refresh is called to apply the tint,
  // including the selectedColor replaced just above.
  toggle->SetIsOnWithoutNotify(true);
  ext->Refresh();
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
  Step(2);
  EXPECT_EQ(animator->currentStateName(), "pressed");
  GameObject::Destroy(o);
}

TEST_F(WidgetTest, ScreenFittingOnDesignAndTallScreens) {
  // Sizes are in design pixels, 100 to a world unit. For 1080x2340 the width scales to 720, the
  // height to 2340 x 720 / 1080 = 1560, and the camera takes half of that, 7.8. At 960x1280 only
  // the image widens; camera and full-screen size stay at the design values.
  struct Case {
    int w, h;
    Vec2 image;
    float camera;
    Vec2 fullScreen;
  } cases[] = {
      {720, 1280, {720, 1280}, 6.4f, {7.2f, 12.8f}},
      {720, 1560, {720, 1560}, 7.8f, {7.2f, 15.6f}},   // 9:19.5
      {1080, 2340, {720, 1560}, 7.8f, {7.2f, 15.6f}},  // the same shape, larger
      {960, 1280, {960, 1280}, 6.4f, {7.2f, 12.8f}},   // wider than the design
  };
  for (const auto& c : cases) {
    Vec2 image = ImageResizer::CoverSize(c.w, c.h);
    EXPECT_NEAR(image.x, c.image.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(image.y, c.image.y, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(Camera::FitSize(c.w, c.h), c.camera, 1e-3f) << c.w << "x" << c.h;
    // Stores its result in the static FullScreenPosition, so it has to run before the two reads
    // below.
    UIMainRoot::ComputeScreenShape(c.w, c.h);
    EXPECT_NEAR(UIMainRoot::FullScreenPosition.x, c.fullScreen.x, 1e-3f);
    EXPECT_NEAR(UIMainRoot::FullScreenPosition.y, c.fullScreen.y, 1e-3f);
  }
  // Through the components, on the test's 720x1280 window.
  UIMainRoot::ComputeScreenShape(720, 1280);
  GameObject* o = GameObject::Create("Back");
  auto* sprite = o->AddComponent<SpriteRenderer>();
  o->AddComponent<SpriteResizer>();
  auto* cam = o->AddComponent<Camera>();
  // A starting size that differs from the expected 6.4, so the final check can pass only if
  // FixedCameraSize replaced it.
  cam->orthographicSize = 3;
  o->AddComponent<FixedCameraSize>();
  Step();
  EXPECT_NEAR(sprite->size.x, 7.2f, 1e-4f);
  EXPECT_NEAR(sprite->size.y, 12.8f, 1e-4f);
  EXPECT_EQ(cam->orthographicSize, 6.4f);
  GameObject::Destroy(o);
}

}  // namespace
