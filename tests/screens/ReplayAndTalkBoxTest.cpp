/*
 * Drives the replay offer and the in-game talk box through the popup manager, headless and in game
 * time. A test shows a popup, hands it a callback or a tutorial number, steps frames of 1/60 s,
 * then checks labels, replies and whether the popup is still shown. Waits stop just short of a
 * deadline and then pass it, which pins the moment from both sides without naming an exact frame.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Popup_InGameTalkBox.h"
#include "screens/Popup_ReplayBattle.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopupManager.h"

namespace {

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

// Runs the cases one after another, each on a newly shown popup with its own reply list. The popup
// holds a reference to that list, so it has to be closed before the iteration ends.
void ReplayBattleTest::Answers(const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> replies;
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
    ASSERT_NE(popup, nullptr);
    popup->Set([&](int r) { replies.push_back(r); });
    EXPECT_EQ(popup->labelCount->text(), "10");
    Step(7);  // the first update after 0.1 s
    EXPECT_EQ(popup->labelCount->text(), "9");
    if (c.act) {
      StepSeconds(1);
      c.act(popup);
    } else {
      // 7 + 582 frames are about 9.82 s: the label already reads 0 but no reply has come. The 60
      // frames after the branch carry the count past 10 s.
      StepSeconds(9.7f);
      EXPECT_TRUE(replies.empty());
      EXPECT_EQ(popup->labelCount->text(), "0");
    }
    StepSeconds(1);
    // Comparing the whole list catches a second reply as well as a wrong one.
    EXPECT_EQ(replies, std::vector<int>{c.reply});
    EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::ReplayBattle));
  }
}

TEST_F(ReplayBattleTest, AReplyMayOpenTheOfferAgain) {
  // The run controller offers again after an advertisement closed early.
  int offers = 0;
  // A named std::function, because the callback has to pass itself on to the next popup. The reply
  // value is ignored, so play and close both count as an offer.
  std::function<void(int)> offer = [&](int) {
    // OnPlay makes offers 1 and the first OnClose makes it 2, both reopening; the second OnClose
    // makes it 3 and ends the chain.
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
  // Fetched again from the manager, since the popup now shown need not be the object first
  // returned.
  UIPopupManager::Instance()->GetPopup<Popup_ReplayBattle>(PopupType::ReplayBattle)->OnClose();
  StepSeconds(0.5f);
  EXPECT_EQ(offers, 2);
  UIPopupManager::Instance()->GetPopup<Popup_ReplayBattle>(PopupType::ReplayBattle)->OnClose();
  StepSeconds(0.5f);
  EXPECT_EQ(offers, 3);
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::ReplayBattle));
}

TEST_F(ReplayBattleTest, AutoplayTakesTheOffer) {
  LaunchOptions::Get().autoplay = true;
  std::vector<int> replies;
  auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
  ASSERT_NE(popup, nullptr);
  popup->Set([&](int r) { replies.push_back(r); });
  // 54 frames without a reply, then 12 more: the automatic answer falls between 0.9 s and 1.1 s.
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

  // The same box is reused, so this also checks that the arrow of text 1 is taken away.
  box->SetInGameTutorial(2);  // no left control exists: text, no arrow
  Step(2);
  EXPECT_FALSE(box->arrowShown());
  EXPECT_FALSE(box->goBreakable->activeSelf());
  box->SetInGameTutorial(3);
  Step(2);
  EXPECT_TRUE(box->goBreakable->activeSelf());

  box->SetInGameTutorial(5);
  Step(2);
  EXPECT_FALSE(box->arrowShown());
  // With the two frames above this is 176 frames, about 2.93 s; the next 12 reach 3.13 s, so the
  // box closes itself around 3 s.
  StepSeconds(2.9f);
  EXPECT_TRUE(UIPopupManager::Instance()->IsShow(PopupType::InGameTalkBox));
  StepSeconds(0.2f);
  EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::InGameTalkBox));
}

}  // namespace
