// The redraw decision of the real-time loop: what a still screen, a change
// and an endless loop report, and which frames are then drawn.
#include "render_fixture.h"

#include <functional>
#include <vector>

#include "platform/RedrawDecision.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TweenPosition.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"

namespace {

// Lets a failed check print a word instead of a number. Whatever is neither None nor Ambient reads
// as "Changed", so a new enumerator needs its own branch here.
const char* Name(PictureChange c) {
  return c == PictureChange::None ? "None" : c == PictureChange::Ambient ? "Ambient" : "Changed";
}

// One scene shared by the tests: two world sprites, and a canvas whose panel carries an image with
// a label below it. SetUp steps a frame without asking for the redraw state, so the first question
// in a test still answers for the newly built scene.
class RedrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The two pictures differ only in colour, so swapping one for the other changes the art and
    // not its size.
    TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000", 40, 40));
    TextureCache::LoadFromBytes("Test/other", SolidSvg("#00ff00", 40, 40));
    sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Test/red");
    // Gives the later sortingOrder change another sprite to be ordered against.
    GameObject::Create("Behind")->AddComponent<SpriteRenderer>()->SetSprite("Test/red");
    root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* panel = GameObject::Create("Panel", root);
    panelRect = panel->AddComponent<RectTransform>();
    image = panel->AddComponent<Image>();
    image->SetSprite(std::string("Test/red"));
    label = GameObject::Create("Label", panel)->AddComponent<Label>();
    label->gameObject()->AddComponent<RectTransform>();
    label->SetText("Still");
    engine->Step();
  }
  // What the render system reports after `frames` more frames.
  PictureChange After(int frames = 1) {
    Step(frames);
    return RenderSystem::Instance()->NeedsRedraw();
  }

  SpriteRenderer* sprite = nullptr;
  GameObject* root = nullptr;
  RectTransform* panelRect = nullptr;
  Image* image = nullptr;
  Label* label = nullptr;
};

TEST_F(RedrawTest, AStillScreenReportsNoChangeAndEveryKindOfChangeIsSeen) {
  EXPECT_EQ(RenderSystem::Instance()->NeedsRedraw(), PictureChange::Changed);  // nothing drawn before
  EXPECT_EQ(After(), PictureChange::None);
  EXPECT_EQ(After(5), PictureChange::None);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"a label's text", [&] { label->SetText("Moved"); }},
      {"an image's alpha", [&] { image->color.a = 0.5f; }},
      {"an image's art", [&] { image->SetSprite(std::string("Test/other")); }},
      {"a sprite moved", [&] { sprite->transform()->SetLocalPosition({1, 0, 0}); }},
      {"a sprite flipped", [&] { sprite->flipX = true; }},
      {"the camera moved", [&] { camera->transform()->SetLocalPosition({0, 1, -10}); }},
      {"a rectangle's anchors", [&] { panelRect->anchorMax = {0.9f, 0.3f}; }},
      {"an object hidden", [&] { label->gameObject()->SetActive(false); }},
      {"which sprite is on top", [&] { sprite->sortingOrder = 5; }},
  };
  for (const Case& c : cases) {
    // The cases run in order on one scene and none is undone, so each must alter what the earlier
    // ones left. The label's text, for example, has to change before the label is hidden.
    c.change();
    EXPECT_EQ(Name(After()), std::string("Changed")) << c.what;
    // The change is reported once and then becomes the state that later frames are compared with.
    EXPECT_EQ(Name(After()), std::string("None")) << c.what << ", a frame later";
  }
}

TEST_F(RedrawTest, ARunningTweenIsAChangeEveryFrameUntilItEnds) {
  auto* tween = sprite->gameObject()->AddComponent<TweenPosition>();
  tween->from = {0, 0, 0};
  tween->to = {2, 0, 0};
  tween->duration = 0.5f;
  tween->PlayForward();
  // At 60 frames per second the 0.5 s tween lasts 30 frames, so these 20 all fall inside it and
  // the 30 below carry it past its end.
  for (int frame = 0; frame < 20; ++frame) ASSERT_EQ(Name(After()), std::string("Changed")) << "frame " << frame;
  Step(30);
  ASSERT_FALSE(tween->isPlaying());
  // The answer is thrown away, as it may still cover the motion in the frames stepped above
  // without asking.
  After();
  EXPECT_EQ(After(), PictureChange::None);
}

TEST_F(RedrawTest, WhatMovesByItselfForEverIsAmbientMotionWithItsChildren) {
  // A world sprite drifting under a parent that moves by itself (a cloud),
  // and an interface image in a looping tween (a bobbing arrow).
  GameObject* drift = GameObject::Create("Drift");
  sprite->transform()->SetParent(drift->transform());
  // Only the parent is marked; the sprite below it has to count as ambient through its ancestor.
  drift->transform()->SetAmbientMotion(true);
  auto* bob = image->gameObject()->AddComponent<TweenPosition>();
  bob->from = {0, 0, 0};
  bob->to = {0, 20, 0};
  bob->duration = 0.5f;
  bob->style = Tweener::Style::PingPong;
  bob->PlayForward();
  After();
  // Sixty frames are one second, enough for the ping-pong to go up and come back, so its turning
  // point is covered too.
  for (int frame = 0; frame < 60; ++frame) {
    drift->transform()->SetLocalPosition({0.01f * float(frame), 0, 0});
    ASSERT_EQ(Name(After()), std::string("Ambient")) << "frame " << frame;
  }
  // Anything else that changes is still a change.
  label->SetText("Moved");
  // The bobbing image is still playing, so this also shows that Changed wins over Ambient within
  // one frame.
  EXPECT_EQ(After(), PictureChange::Changed);
  // Once the loop is stopped and the drift is an ordinary move, moving is a change again.
  bob->ResetToBeginning();
  drift->transform()->SetAmbientMotion(false);
  // Takes up the jump caused by the reset, so that the next answer describes a scene at rest.
  After();
  EXPECT_EQ(After(), PictureChange::None);
  drift->transform()->SetLocalPosition({2, 0, 0});
  EXPECT_EQ(After(), PictureChange::Changed);
}

TEST_F(RedrawTest, AnEndlessSkeletonLoopIsAmbientMotionAndAOneShotIsAChange) {
  GameObject* obj = GameObject::Create("Skeleton", root);
  obj->AddComponent<RectTransform>();
  auto* anim = obj->AddComponent<SkeletonAnimation>();
  // Bone b slides 100 units along x in one second and carries the slot's picture, so playback
  // keeps moving something visible.
  ASSERT_TRUE(anim->Load(R"({
    "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
    "slots": [{"name": "s", "bone": "b", "attachment": "a"}],
    "skins": {"default": {"s": {"a": {"image": "Test/red.svg", "width": 40, "height": 40}}}},
    "animations": {"animation": {"duration": 1, "bones": {"b": {"translate": [[0, 0, 0], [1, 100, 0]]}}}}
  })",
                         "inline"));
  obj->AddComponent<SkeletonGraphic>();
  anim->state().SetAnimation(0, "animation", /*loop=*/true);
  After();
  // Ninety frames run 1.5 times through the one-second animation, so the wrap back to its start
  // must be ambient as well.
  for (int frame = 0; frame < 90; ++frame) ASSERT_EQ(Name(After()), std::string("Ambient")) << "frame " << frame;

  anim->state().SetAnimation(0, "animation", /*loop=*/false);
  EXPECT_EQ(After(), PictureChange::Changed);
  // The second frame shows that the playback itself counts as a change, not just the switch of
  // animation.
  EXPECT_EQ(After(), PictureChange::Changed);
  Step(70);  // past its end: the pose holds
  After();
  EXPECT_EQ(After(), PictureChange::None);
}

// RedrawDecision on its own: a sequence of frames, each with what changed
// and its unscaled time, and whether each is drawn.
struct Frame {
  PictureChange change;
  double now;
  bool drawn;
  // What atRest() must return once this frame has been decided.
  bool atRest = false;
};

// Each sequence gets a fresh RedrawDecision, so nothing carries over between sequences. Decide
// runs before atRest is read, because deciding a frame is what moves the state.
void Play(const char* what, const std::vector<Frame>& frames) {
  RedrawDecision d;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    EXPECT_EQ(d.Decide(f.change, f.now), f.drawn) << what << ", frame " << i << " (" << Name(f.change) << " at " << f.now << " s)";
    EXPECT_EQ(d.atRest(), f.atRest) << what << ", frame " << i;
  }
}

// `n` frames of `change` from `start`, 1/60 s apart, all drawn or all not.
std::vector<Frame> Frames(int n, PictureChange change, double start, bool drawn, bool atRest = false) {
  std::vector<Frame> out;
  // Dividing by 60.0 keeps the fraction; with an integer 60 the first sixty frames would all share
  // one time.
  for (int i = 0; i < n; ++i) out.push_back({change, start + i / 60.0, drawn, atRest});
  return out;
}

std::vector<Frame> Join(std::initializer_list<std::vector<Frame>> parts) {
  std::vector<Frame> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(RedrawDecisionTest, DrawsChangesAndTheirSettleFramesAndRestsEndlessLoops) {
  using PC = PictureChange;
  // Taken from the class so that the sequences follow a changed constant. The rest time must stay
  // above 1.01 s, or the ambient frames below would start before time 0.
  constexpr int settle = RedrawDecision::SettleFrames;
  const double rest = RedrawDecision::RestAfterSeconds;
  // The first frame is drawn even though nothing changed, and it is followed by a full settle
  // stretch.
  Play("the first frame, then nothing", Join({{{PC::None, 0, true}}, Frames(settle, PC::None, 0.1, true),
                                             Frames(10, PC::None, 1, false)}));
  // The second change starts a whole new settle stretch, after which drawing stops again.
  Play("a change after a still stretch", Join({{{PC::Changed, 0, true}}, Frames(settle, PC::None, 0.1, true),
                                              Frames(5, PC::None, 1, false), {{PC::Changed, 2, true}},
                                              Frames(settle, PC::None, 2.1, true), {{PC::None, 3, false}}}));
  // The ambient frames end at rest - 1.01 + 59/60, about 0.03 s before the limit, so none of them
  // rests. The frame at exactly `rest`, counted from the change at 0, is drawn and turns atRest
  // on. It also uses up the first settle frame, so only settle - 1 more are drawn. The change at
  // rest + 2 clears atRest, and the loop is drawn again.
  Play("an endless loop rests, input wakes it",
       Join({{{PC::Changed, 0, true}}, Frames(60, PC::Ambient, rest - 1.01, true),
             // resting, the frames of its settle stretch are still drawn
             {{PC::Ambient, rest, true, true}}, Frames(settle - 1, PC::None, rest + 0.1, true, true),
             Frames(30, PC::None, rest + 1, false, true), {{PC::Changed, rest + 2, true}},
             {{PC::Ambient, rest + 2.1, true}}}));
}

TEST(RedrawDecisionTest, AScreenLongStillIsLookedAtEveryFewFramesUntilItIsDrawnAgain) {
  RedrawDecision d;
  uint64_t frame = 0;
  // Advances `frame` after using it, so a ShouldLook(frame) placed before a call asks about the
  // frame that call is going to decide.
  auto decide = [&](PictureChange c) { return d.Decide(c, double(frame++) / 60.0); };
  decide(PictureChange::Changed);
  for (int i = 0; i < RedrawDecision::SettleFrames; ++i) ASSERT_TRUE(decide(PictureChange::None));
  // Only undrawn frames count towards StillFrames, which is why the settle frames are played
  // first. Up to that number every frame is still looked at.
  for (int i = 0; i < RedrawDecision::StillFrames; ++i) {
    ASSERT_TRUE(d.ShouldLook(frame)) << "still frame " << i;
    ASSERT_FALSE(decide(PictureChange::None));
  }
  int looks = 0;
  // Four whole intervals hold four looks wherever in an interval the stretch begins, so the count
  // does not depend on the frame number reached here.
  for (int i = 0; i < 4 * RedrawDecision::LookInterval; ++i) {
    // A bool adds 0 or 1, so this counts the frames looked at.
    looks += d.ShouldLook(frame);
    ASSERT_FALSE(decide(PictureChange::None));
  }
  EXPECT_EQ(looks, 4);
  EXPECT_TRUE(decide(PictureChange::Changed));
  // `frame` has already moved on, so this asks about the frame after the drawn one.
  EXPECT_TRUE(d.ShouldLook(frame)) << "a drawn frame looks every frame again";
}

}  // namespace
