/*
 * Makes the run's popups available to templates and to the developer gallery.
 * RegisterScreensTemplateTypes binds template names to the fields and button handlers of the
 * result, revive and talk box popups, each based on UIPopup. RegisterScreensGallerySamples then
 * gives the gallery named samples that open these popups, and the house advertisement, with fixed
 * data. The samples show popups through UIPopupManager, so the types must be registered before a
 * sample is opened.
 */
#include "screens/ScreensTemplateTypes.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateRegistry.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Popup_BattleResult.h"
#include "screens/Popup_InGameTalkBox.h"
#include "screens/Popup_ReplayBattle.h"
#include "services/HouseAdOverlay.h"
#include "ui/PopupGallery.h"
#include "ui/StateToggle.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopupManager.h"

void RegisterScreensTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  // labelBox, gemSlot and gemSlotToggle are vectors but go through the same Field call as the
  // single pointers. They are parallel lists indexed by slot, so a template has to fill them in
  // the same order.
  r.Register<Popup_BattleResult, UIPopup>("Popup_BattleResult")
      .Field("labelTitle", &Popup_BattleResult::labelTitle)
      .Field("goRibbonClear", &Popup_BattleResult::goRibbonClear)
      .Field("goRibbonFail", &Popup_BattleResult::goRibbonFail)
      .Field("labelScoreCaption", &Popup_BattleResult::labelScoreCaption)
      .Field("labelDistanceCaption", &Popup_BattleResult::labelDistanceCaption)
      .Field("labelCoinCaption", &Popup_BattleResult::labelCoinCaption)
      .Field("labelScore", &Popup_BattleResult::labelScore)
      .Field("labelCoin", &Popup_BattleResult::labelCoin)
      .Field("labelBonusCoin", &Popup_BattleResult::labelBonusCoin)
      .Field("labelDistance", &Popup_BattleResult::labelDistance)
      .Field("labelScoreScale", &Popup_BattleResult::labelScoreScale)
      .Field("labelBoxCount", &Popup_BattleResult::labelBoxCount)
      .Field("labelDoubleReward", &Popup_BattleResult::labelDoubleReward)
      .Field("labelDoubled", &Popup_BattleResult::labelDoubled)
      .Field("labelEmptyBox", &Popup_BattleResult::labelEmptyBox)
      .Field("labelOK", &Popup_BattleResult::labelOK)
      .Field("labelBox", &Popup_BattleResult::labelBox)
      .Field("goGemRoot", &Popup_BattleResult::goGemRoot)
      .Field("goGemRow2", &Popup_BattleResult::goGemRow2)
      .Field("goBoxRoot", &Popup_BattleResult::goBoxRoot)
      .Field("buttonRoot", &Popup_BattleResult::buttonRoot)
      .Field("adsButtonObj", &Popup_BattleResult::adsButtonObj)
      .Field("doubleObj", &Popup_BattleResult::doubleObj)
      .Field("emptyResultBox", &Popup_BattleResult::emptyResultBox)
      .Field("resultBox", &Popup_BattleResult::resultBox)
      .Field("resultBoxImage", &Popup_BattleResult::resultBoxImage)
      .Field("gemSlot", &Popup_BattleResult::gemSlot)
      .Field("gemSlotToggle", &Popup_BattleResult::gemSlotToggle)
      .Handler("OnClose", &Popup_BattleResult::OnClose)
      .Handler("OnDoubleReward", &Popup_BattleResult::OnDoubleReward)
      .Handler("OnAds", &Popup_BattleResult::OnAds);
  // Both handlers end in Answer: OnPlay replies 1 and OnClose replies 0.
  r.Register<Popup_ReplayBattle, UIPopup>("Popup_ReplayBattle")
      .Field("labelCount", &Popup_ReplayBattle::labelCount)
      .Field("labelTitle", &Popup_ReplayBattle::labelTitle)
      .Field("labelDesc", &Popup_ReplayBattle::labelDesc)
      .Field("labelPlay", &Popup_ReplayBattle::labelPlay)
      .Field("labelSkip", &Popup_ReplayBattle::labelSkip)
      .Field("countFill", &Popup_ReplayBattle::countFill)
      .Handler("OnPlay", &Popup_ReplayBattle::OnPlay)
      .Handler("OnClose", &Popup_ReplayBattle::OnClose);
  // SetInGameTutorial is called from code, so closing is the one action a template can bind.
  r.Register<Popup_InGameTalkBox, UIPopup>("Popup_InGameTalkBox")
      .Field("goTalkBox", &Popup_InGameTalkBox::goTalkBox)
      .Field("labelTalk", &Popup_InGameTalkBox::labelTalk)
      .Field("goArrow", &Popup_InGameTalkBox::goArrow)
      .Field("goBreakable", &Popup_InGameTalkBox::goBreakable)
      .Field("labelBreakable", &Popup_InGameTalkBox::labelBreakable)
      .Handler("OnClose", &Popup_InGameTalkBox::OnClose);
}

namespace {

// The three run controls at their places (under the popups: the gallery
// has no game screen), so the talk box
// has something to point at.
void SampleControls() {
  // Without a root no controls are made, and the talk box then shows its text without an arrow.
  UIMainRoot* root = UIMainRoot::Instance();
  if (!root) return;
  // The tags must equal the ones Popup_InGameTalkBox::TargetTag returns. Centres 220 apart with a
  // width of 200 leave a gap of 20 units between neighbours.
  const struct {
    const char* tag;
    const char* sprite;
    float x;
  } controls[] = {{"control_left", "UI/Sprites/ctrl_left", -220},
                  {"control_down", "UI/Sprites/ctrl_attack", 0},
                  {"control_right", "UI/Sprites/ctrl_right", 220}};
  for (const auto& c : controls) {
    GameObject* go = GameObject::Create(c.tag);
    root->SetChild(UIMainRoot::UIRootType::Popup, go);
    // The talk box searches by tag; the object name given to Create plays no part in that.
    go->tag = c.tag;
    auto* rect = go->AddComponent<RectTransform>();
    // Both anchors share one point, the middle of the parent's bottom edge, so the size stays 200
    // by 200 and doesn't stretch with the parent.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->sizeDelta = {200, 200};
    go->transform()->SetLocalPosition({c.x, 150, 0});
    go->AddComponent<Image>()->SetSprite(std::string(c.sprite));
  }
}

}  // namespace

void RegisterScreensGallerySamples() {
  PopupGallery::RegisterSample("BattleResult", [] {
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_BattleResult>(PopupType::BattleResult);
    // ShowPopup can return null, so each popup sample checks the result before using it.
    if (!popup) return;
    BattleResultData data{12840, 356, 128, 412};
    // The box list is not opened here: Present takes the gems as given, so the five hero ids and
    // the six gem entries below are independent. Kind 0 comes twice, with 5 and 3, which also
    // shows a repeated kind.
    BattleResultRun run{10101, {211, 212, 213, 214, 211}, 7};
    // Five kinds, so the second row of slots shows.
    popup->Present(data, true, run, {{0, 5}, {1, 3}, {2, 2}, {3, 1}, {4, 1}, {0, 3}});
  });
  PopupGallery::RegisterSample("BattleResultFail", [] {
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_BattleResult>(PopupType::BattleResult);
    if (!popup) return;
    // No boxes and no gems, so this takes the short presentation that ends after the coins, with
    // the fail state.
    popup->Present({860, 42, 8, 87}, false, {10101, {}, 0}, {});
  });
  PopupGallery::RegisterSample("ReplayBattle", [] {
    // The callback only logs the reply; nothing is revived and no advertisement follows.
    if (auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle))
      popup->Set([](int reply) { Log::Info("gallery: revive reply ", reply); });
  });
  PopupGallery::RegisterSample("InGameTalkBox", [] {
    // The controls must exist before the talk box looks for its target, which happens on the frame
    // after SetInGameTutorial; a missing target ends that search for good.
    SampleControls();
    // Event 3 covers the most parts: it shows the breakable hint as well as the arrow, which
    // points at control_down.
    if (auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox))
      popup->SetInGameTutorial(3);
  });
  PopupGallery::RegisterSample("HouseAd", [] {
    // Both callbacks only log, so watching the sample grants nothing.
    HouseAdOverlay::Open(5, false, [] { Log::Info("gallery: advertisement watched"); },
                         [] { Log::Info("gallery: advertisement closed"); });
  });
}
