/*
 * Tells the template registry which lobby types a template can name, and ties string keys to
 * member pointers: fields to fill in and handlers to call. It is one run of chained calls without
 * branches or state of its own; what it adds lives in the shared registry. The compiler checks
 * that a member exists, but not that its key matches a template, so renaming a key also means
 * changing the templates that use it.
 */
#include "lobby/LobbyTemplateTypes.h"

#include "lobby/AdsBox.h"
#include "lobby/HousingItem.h"
#include "lobby/HousingPartRoot.h"
#include "lobby/LobbyBG.h"
#include "lobby/LobbyCloudMovement.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/MissionItem.h"
#include "lobby/PopupItem.h"
#include "lobby/Popup_AdsBox.h"
#include "lobby/Popup_Language.h"
#include "lobby/Popup_Mission.h"
#include "lobby/Popup_Setting.h"
#include "lobby/StageItem.h"
#include "lobby/UIOtherGame.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "ui/ScreenBase.h"
#include "ui/StateToggle.h"

// Call it before building a template that names one of these types, since a name can be resolved
// only once it is registered. LuckboxLabel, MissionItem and PopupItem are also registered under
// the same names beside their own code, so a field added to one of those lists belongs in the
// other as well.
void RegisterLobbyTemplateTypes() {
  // Bound as a reference: registrations made on a copy would be lost when the function returns.
  TemplateRegistry& r = TemplateRegistry::Get();
  // ScreenBase is passed along with the type itself, as UIPopup is for the popups further down;
  // the plain components give only their own type. Field and Handler calls can be mixed in one
  // chain, as they are here.
  r.Register<LobbyScreen, ScreenBase>("LobbyScreen")
      .Field("labelScore", &LobbyScreen::labelScore)
      .Field("labelScoreScale", &LobbyScreen::labelScoreScale)
      .Field("labelScoreScaleEvent", &LobbyScreen::labelScoreScaleEvent)
      .Field("labelCoin", &LobbyScreen::labelCoin)
      .Field("mainMenuRoot", &LobbyScreen::mainMenuRoot)
      .Field("scoreUIRoot", &LobbyScreen::scoreUIRoot)
      .Field("pauseUIRoot", &LobbyScreen::pauseUIRoot)
      .Field("goContents", &LobbyScreen::goContents)
      .Field("mainMenuObj", &LobbyScreen::mainMenuObj)
      .Field("goCostumeBack", &LobbyScreen::goCostumeBack)
      .Field("tutorialBG", &LobbyScreen::tutorialBG)
      .Field("goStageRoot", &LobbyScreen::goStageRoot)
      .Field("goMissionBadge", &LobbyScreen::goMissionBadge)
      .Field("housingContent", &LobbyScreen::housingContent)
      .Field("housingScrollView", &LobbyScreen::housingScrollView)
      .Field("labelGemValue", &LobbyScreen::labelGemValue)
      .Field("labelCostumeGemValue", &LobbyScreen::labelCostumeGemValue)
      .Handler("OnValueChanged", &LobbyScreen::OnValueChanged)
      .Handler("OnCloseHousing", &LobbyScreen::OnCloseHousing)
      .Handler("OnCloseCharacter", &LobbyScreen::OnCloseCharacter)
      .Handler("OnTouchPlayer", &LobbyScreen::OnTouchPlayer)
      .Handler("OnTouchCompanion", &LobbyScreen::OnTouchCompanion)
      .Handler("OnMissionSelected", &LobbyScreen::OnMissionSelected)
      .Handler("OnSetting", &LobbyScreen::OnSetting)
      .Field("stageContent", &LobbyScreen::stageContent)
      .Field("tabToggles", &LobbyScreen::tabToggles)
      .Field("tabLabels", &LobbyScreen::tabLabels)
      .Handler("GameStart", &LobbyScreen::GameStart)
      .Handler("OnSelectTab", &LobbyScreen::OnSelectTab)
      .Handler("OnCloseStage", &LobbyScreen::OnCloseStage);
  r.Register<LobbyBG>("LobbyBG").Field("bgRoot", &LobbyBG::bgRoot).Field("bgShadow", &LobbyBG::bgShadow);
  r.Register<LobbyCloudMovement>("LobbyCloudMovement")
      .Field("cloudObj", &LobbyCloudMovement::cloudObj)
      .Field("duration", &LobbyCloudMovement::duration);
  r.Register<StageItem>("StageItem")
      .Field("labelText", &StageItem::labelText)
      .Field("labelGoalText", &StageItem::labelGoalText)
      .Field("goGoalRoot", &StageItem::goGoalRoot)
      .Field("labelScoreText", &StageItem::labelScoreText)
      .Field("goScoreRoot", &StageItem::goScoreRoot)
      .Field("lockObj", &StageItem::lockObj)
      .Field("labelLock", &StageItem::labelLock)
      .Field("goBG", &StageItem::goBG)
      .Field("goClearTextObj", &StageItem::goClearTextObj)
      .Field("goInfinityFlag", &StageItem::goInfinityFlag)
      .Handler("OnClick", &StageItem::OnClick);
  r.Register<HousingPartRoot>("HousingPartRoot")
      .Field("stepFront", &HousingPartRoot::stepFront)
      .Field("stepCheck", &HousingPartRoot::stepCheck);
  r.Register<HousingItem>("HousingItem")
      .Field("housingRoot", &HousingItem::housingRoot)
      .Field("needsRoot", &HousingItem::needsRoot)
      .Field("needsTypeObj1", &HousingItem::needsTypeObj1)
      .Field("needsTypeObj2", &HousingItem::needsTypeObj2)
      .Field("needsPrice", &HousingItem::needsPrice)
      .Field("labelMax", &HousingItem::labelMax)
      .Handler("AddLevel", &HousingItem::AddLevel);
  // Each of the four popup types lists its own OnClose, tied to its own class, so the shared key
  // does not mix them up.
  r.Register<Popup_Mission, UIPopup>("Popup_Mission")
      .Field("content", &Popup_Mission::content)
      .Field("labelTitle", &Popup_Mission::labelTitle)
      .Handler("OnClose", &Popup_Mission::OnClose);
  // The handler takes its chain type and callback from MissionItem::Set, not from the template: a
  // press before the first Set does nothing.
  r.Register<MissionItem>("MissionItem")
      .Field("labelDesc", &MissionItem::labelDesc)
      .Field("labelProgress", &MissionItem::labelProgress)
      .Field("progressSlider", &MissionItem::progressSlider)
      .Field("getButton", &MissionItem::getButton)
      .Field("clearRoot", &MissionItem::clearRoot)
      .Field("rewardToggle", &MissionItem::rewardToggle)
      .Field("labelItemCount", &MissionItem::labelItemCount)
      .Handler("OnGetReward", &MissionItem::OnGetReward);
  // A template can tune lifetime and rise, but the pop and fade times are constants. The pop needs
  // 2 * 0.18 = 0.36 s to settle and the fade takes 0.4 s, so a lifetime of 0.2 s would start at
  // half alpha and end before the size settles.
  r.Register<LuckboxLabel>("LuckboxLabel")
      .Field("labelCount", &LuckboxLabel::labelCount)
      .Field("toggle", &LuckboxLabel::toggle)
      .Field("group", &LuckboxLabel::group)
      .Field("lifetime", &LuckboxLabel::lifetime)
      .Field("rise", &LuckboxLabel::rise)
      .Handler("OnEnd", &LuckboxLabel::OnEnd);
  // Has no fields to fill, but the name is still needed so that a template can carry the
  // component. LuckyBoxProcess looks for it on the pooled box and passes the tap callback to it.
  r.Register<AdsBox>("AdsBox");
  // Only the shadow comes from the template. The callback, box type and start position arrive
  // through PopupItem::Set each time the box is dropped.
  r.Register<PopupItem>("PopupItem").Field("shadowObj", &PopupItem::shadowObj);
  r.Register<Popup_Setting, UIPopup>("Popup_Setting")
      .Field("bgmToggle", &Popup_Setting::bgmToggle)
      .Field("seToggle", &Popup_Setting::seToggle)
      .Field("goCheat", &Popup_Setting::goCheat)
      .Handler("OnSelectedBGM", &Popup_Setting::OnSelectedBGM)
      .Handler("OnSelectedSE", &Popup_Setting::OnSelectedSE)
      .Handler("OnLanguage", &Popup_Setting::OnLanguage)
      .Handler("OnPrivacy", &Popup_Setting::OnPrivacy)
      .Handler("OnTerms", &Popup_Setting::OnTerms)
      .Handler("OnSelectedGoogle", &Popup_Setting::OnSelectedGoogle)
      .Handler("OnGameExit", &Popup_Setting::OnGameExit)
      .Handler("OnClose", &Popup_Setting::OnClose)
      .Handler("OnSelectedSave", &Popup_Setting::OnSelectedSave)
      .Handler("OnSelectedPlatform", &Popup_Setting::OnSelectedPlatform)
      .Handler("OnSelectedCheat", &Popup_Setting::OnSelectedCheat);
  r.Register<Popup_Language, UIPopup>("Popup_Language")
      .Field("labelLanaguage", &Popup_Language::labelLanaguage)
      .Field("goChecks", &Popup_Language::goChecks)
      .Handler("OnSelectedLanguage", &Popup_Language::OnSelectedLanguage)
      .Handler("OnClose", &Popup_Language::OnClose);
  r.Register<Popup_AdsBox, UIPopup>("Popup_AdsBox")
      .Field("labelTitle", &Popup_AdsBox::labelTitle)
      .Field("labelDesc", &Popup_AdsBox::labelDesc)
      .Field("labelWatchButton", &Popup_AdsBox::labelWatchButton)
      .Field("labelCloseButton", &Popup_AdsBox::labelCloseButton)
      .Field("labelItemText", &Popup_AdsBox::labelItemText)
      .Handler("OnWatchAds", &Popup_AdsBox::OnWatchAds)
      .Handler("OnClose", &Popup_AdsBox::OnClose);
  r.Register<UIOtherGame>("UIOtherGame").Handler("OnClick", &UIOtherGame::OnClick);
}
