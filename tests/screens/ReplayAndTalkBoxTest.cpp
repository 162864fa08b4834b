/*
 * Opens the revive offer and the in-game talk box through UIPopupManager, drives them by calling
 * their handlers or stepping frames, and checks labels, replies and whether the manager still
 * shows them. The offer hands its answer to the callback given to Set, as 1 for play and 0 for
 * closing or running out of time. The talk box takes an event number and, depending on it, shows
 * text, an arrow at a tagged control or a hint beside a tagged rock. Timings are whole frames of
 * 1/60 s, so each expected moment is bracketed by a check shortly before and one shortly after.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Popup_InGameTalkBox.h"
#include "screens/Popup_ReplayBattle.h"
#include "ui/GlobalUtils.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopupManager.h"

namespace {

// One way of ending the offer, with the number its callback must receive.
struct AnswerCase {
  const char* what;
  int reply;
  std::function<void(Popup_ReplayBattle*)> act;  // null: let the time run out
};

class ReplayBattleTest : public ScreensFixture {
 protected:
  void Answers(const std::vector<AnswerCase>& cases);
};

TEST_F(ReplayBattleTest, EveryAnswerRepliesOnceAndCloses) {
  Answers({
      {"play", 1, [](Popup_ReplayBattle* p) { p->OnPlay(); }},
      {"close button", 0, [](Popup_ReplayBattle* p) { p->OnClose(); }},
      {"back key", 0, [](Popup_ReplayBattle* p) { p->OnAndroidEscape(); }},
  });
}

TEST_F(ReplayBattleTest, TimeRunningOutActsLikeTheCloseButton) { Answers({{"time out", 0, nullptr}}); }

// Plays each case on a newly shown popup. The final wait gives a second reply time to turn up, and
// comparing the whole vector then fails on a missing, wrong or repeated one. A failed ASSERT
// leaves this function, so later cases are not run.
void ReplayBattleTest::Answers(const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> replies;
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
    ASSERT_NE(popup, nullptr);
    popup->Set([&](int r) { replies.push_back(r); });
    EXPECT_EQ(popup->labelCount->text(), "10");
    // Seven frames are 0.117 s, just past the 0.1 s mark; six would land right on it and depend on
    // rounding.
    Step(7);  // the first update after 0.1 s
    EXPECT_EQ(popup->labelCount->text(), "9");
    if (c.act) {
      // The countdown is left running for a second first, so the answer arrives in the middle of
      // it with most of the time still to go.
      StepSeconds(1);
      c.act(popup);
    } else {
      // With the 7 frames above this makes 589 frames, or 9.82 s: the label already reads 0 but
      // the offer has not replied yet. The reply must fall within the next second.
      StepSeconds(9.7f);
      EXPECT_TRUE(replies.empty());
      EXPECT_EQ(popup->labelCount->text(), "0");
    }
    StepSeconds(1);
    EXPECT_EQ(replies, std::vector<int>{c.reply});
    EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::ReplayBattle));
  }
}

// The callback shows the same popup type from inside the reply of the one being answered, so
// closing the old offer must not take the new one down with it.
TEST_F(ReplayBattleTest, AReplyMayOpenTheOfferAgain) {
  // The run controller offers again after an advertisement closed early.
  int offers = 0;
  // The lambda captures the variable that holds it and passes itself on to each new offer, so it
  // must be a named std::function that outlives the popups. Replies 1 and 2 open another offer;
  // reply 3 returns early, which ends the chain with offers at 3.
  std::function<void(int)> offer = [&](int) {
    if (++offers > 2) return;
    auto* again = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
    ASSERT_NE(again, nullptr);
    again->Set(offer);
  };
  auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
  popup->Set(offer);
  popup->OnPlay();
  StepSeconds(0.5f);
  EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::ReplayBattle));
  // The open offer is the one shown from inside the reply, so it is asked from the manager instead
  // of reusing the earlier pointer.
  UIPopupManager::Instance()->GetPopup<Popup_ReplayBattle>(PopupType::ReplayBattle)->OnClose();
  StepSeconds(0.5f);
  EXPECT_EQ(offers, 2);
  UIPopupManager::Instance()->GetPopup<Popup_ReplayBattle>(PopupType::ReplayBattle)->OnClose();
  StepSeconds(0.5f);
  EXPECT_EQ(offers, 3);
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::ReplayBattle));
}

// With autoplay on, the offer answers itself with play after about a second: nothing at 54 frames
// (0.9 s), a single 1 at 66 frames (1.1 s). The flag is global, and the fixture's TearDown
// switches it off again.
TEST_F(ReplayBattleTest, AutoplayTakesTheOffer) {
  LaunchOptions::Get().autoplay = true;
  std::vector<int> replies;
  auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
  ASSERT_NE(popup, nullptr);
  popup->Set([&](int r) { replies.push_back(r); });
  StepSeconds(0.9f);
  EXPECT_TRUE(replies.empty());
  StepSeconds(0.2f);
  EXPECT_EQ(replies, std::vector<int>{1});
}

using TalkBoxTest = ScreensFixture;

TEST_F(TalkBoxTest, EventsPointAtTheirControlOrCloseByThemselves) {
  // A right control like the game screen's, at the bottom right.
  GameObject* control = GameObject::Create("Right");
  UIMainRoot::Instance()->SetChild(UIMainRoot::UIRootType::Popup, control);
  control->tag = "control_right";
  auto* rect = control->AddComponent<RectTransform>();
  // Both anchors sit at the bottom centre, so the local x of 220 set below is the distance from
  // the middle that the arrow must match.
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->sizeDelta = {200, 200};
  control->transform()->SetLocalPosition({220, 150, 0});
  control->AddComponent<Image>();

  auto* box = UIPopupManager::Instance()->ShowPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox);
  ASSERT_NE(box, nullptr);
  box->SetInGameTutorial(1);
  Step(2);
  EXPECT_TRUE(box->arrowShown());
  EXPECT_EQ(box->labelTalk->text(), LocalString::Get("tutorial_text_01"));
  // Above the control: x of the control (220 right of the centre).
  EXPECT_NEAR(box->goArrow->transform()->localPosition().x, 220, 1);

  box->SetInGameTutorial(2);  // no left control exists: text, no arrow
  Step(2);
  EXPECT_FALSE(box->arrowShown());
  EXPECT_FALSE(box->goBreakable->activeSelf());
  box->SetInGameTutorial(3);
  Step(2);
  EXPECT_TRUE(box->goBreakable->activeSelf());

  // Event 5 has no control to point at and ends by itself after about 3 s: still shown at 176
  // frames (2.93 s), gone at 188 (3.13 s).
  box->SetInGameTutorial(5);
  Step(2);
  EXPECT_FALSE(box->arrowShown());
  StepSeconds(2.9f);
  EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::InGameTalkBox));
  StepSeconds(0.2f);
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::InGameTalkBox));
}

// The cracked-rock hint of event 3 sits beside the rock, at its height,
// wherever the rock is: never over it, and inside the screen.
TEST_F(TalkBoxTest, TheBreakableHintSitsBesideTheRock) {
  Camera::EnsureMain();
  struct Case {
    const char* what;
    Vec2 rock;  // world position of the rock's middle
    int lanes;  // its width in lanes of 2.4 units
  };
  const Case cases[] = {
      {"middle lane", {0, 1.2f}, 1},
      {"left lane", {-2.4f, 0.5f}, 1},
      {"right lane", {2.4f, 2}, 1},
      {"two lanes, left and middle", {-1.2f, 1.2f}, 2},
  };
  auto* box = UIPopupManager::Instance()->ShowPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox);
  ASSERT_NE(box, nullptr);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A rock like the run's: its picture, and the marker over its middle.
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({c.rock.x, c.rock.y, 0});
    GameObject* picture = GameObject::Create("Picture", rock);
    auto* sprite = picture->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Char/Obstacle/rock_break_2");
    // A lane is 2.4 units wide but the picture fills 2.2 of it, and it is 1.6 high. The bounds
    // further down use half of each, so two lanes centred on -1.2 run from -3.4 to 1.0.
    sprite->size = {2.2f * float(c.lanes), 1.6f};
    GameObject* marker = GameObject::Create("Marker", rock);
    marker->tag = "breakable";

    // The event is set again for each rock, so that the hint is placed for the current one.
    box->SetInGameTutorial(3);
    Step(2);
    ASSERT_TRUE(box->goBreakable->activeInHierarchy());
    // Both in the layer's coordinates (canvas units from the centre).
    const Vec3 lo = GlobalUtils::WorldToUIPosition({c.rock.x - 1.1f * float(c.lanes), c.rock.y - 0.8f, 0});
    const Vec3 hi = GlobalUtils::WorldToUIPosition({c.rock.x + 1.1f * float(c.lanes), c.rock.y + 0.8f, 0});
    auto* hint = box->goBreakable->GetComponent<RectTransform>();
    const Rect screen = hint->screenRect();
    const float k = hint->screenScale().x;
    // Dividing by the scale turns pixels into canvas units, and subtracting 360 and 640 moves the
    // origin from the bottom left to the centre of a 720 x 1280 canvas. At a scale of 0.5, pixel x
    // 90 becomes 180 and then -180.
    const Rect h = {screen.x / k - 360, screen.y / k - 640, screen.width / k, screen.height / k};
    // Two rectangles are apart once a single side clears the other; touching edges count as apart.
    const bool apart = h.x + h.width <= lo.x || h.x >= hi.x || h.y + h.height <= lo.y || h.y >= hi.y;
    EXPECT_TRUE(apart) << "hint " << h.x << ".." << h.x + h.width << " x " << h.y << ".." << h.y + h.height
                       << ", rock " << lo.x << ".." << hi.x << " x " << lo.y << ".." << hi.y;
    // When the hint's middle lies within the rock's height the two overlap vertically, so being
    // apart can then come only from a gap to the left or right.
    const float cy = h.y + h.height * 0.5f;
    EXPECT_GT(cy, lo.y);  // beside it, not above or below
    EXPECT_LT(cy, hi.y);
    EXPECT_GE(h.x, -360);
    EXPECT_LE(h.x + h.width, 360);
    // Removed at once because the next case makes a marker with the same tag, and two of them
    // would leave it open which rock the hint belongs to.
    GameObject::DestroyImmediate(rock);
  }
}

}  // namespace
