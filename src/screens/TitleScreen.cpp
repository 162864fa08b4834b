/*
 * Prepares the title, settles the advertising consent and decides where a start leads. Loading
 * picks the title picture; entering runs the consent check, whose paths end in
 * AdsManager::Initialize, either at once or from the message box. Starting the game requests the
 * sign-in without waiting for it, then goes to the lobby or the tutorial run depending on saved
 * data. A confirmed reset wipes the preferences and returns to the intro.
 */
#include "screens/TitleScreen.h"

#include "account/AccountManager.h"
#include "data/LocalString.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TemplateTypeRegistrar.h"
#include "run/BattleManager.h"
#include "screens/StoryScreens.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/IGamesSignIn.h"
#include "services/PlatformServices.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIPopupManager.h"

Task TitleScreen::OnLoading() {
  co_await EndOfFrame{};
  const int group = StoryScreens::LanguageGroup();
  // Switches each picture on or off, so exactly the one at the group's index shows: group 1 turns
  // picture 0 off and picture 1 on. Empty entries are skipped.
  for (int i = 0; i < int(goTitleText.size()); ++i)
    if (goTitleText[i]) goTitleText[i]->SetActive(i == group);
  if (goReset) goReset->SetActive(false);
}

void TitleScreen::OnEnter() { AskConsent(); }

void TitleScreen::AskConsent() {
  // The default -1 keeps a missing answer apart from a stored 0, which means agreed. Any value
  // other than 0 or 1 counts as not asked.
  const int stored = Prefs::GetInt(PrefAdsGdpr, -1);
  if (stored == 0 || stored == 1) {
    Log::Info("TitleScreen: consent stored (", stored, ")");
    AdsManager::Instance()->Initialize(stored);
    return;
  }
  // Nothing is stored on this path, so the question still comes up if the title is entered later
  // in a language that needs it.
  if (!LocalString::IsGDPR()) {
    Log::Info("TitleScreen: no consent question in this language");
    AdsManager::Instance()->Initialize(0);
    return;
  }
  Log::Info("TitleScreen: consent asked");
  // The first handler records 0 and the second 1. The advertising service is started only inside
  // them, so this path starts nothing until the player has answered.
  UIPopupManager::Instance()->ShowMsgBox(
      "", LocalString::Get("text_gdpr"),
      [] {
        Prefs::SetInt(PrefAdsGdpr, 0);
        AdsManager::Instance()->Initialize(0);
      },
      [] {
        Prefs::SetInt(PrefAdsGdpr, 1);
        AdsManager::Instance()->Initialize(1);
      },
      /*useCloseBtn=*/false);
}

void TitleScreen::OnGameStart() {
  // The result is not used below: a slow or failed sign-in does not hold up the start.
  GPGSLogin();
  AccountManager* account = AccountManager::Instance();
  if (account && account->CheckSaveData()) {
    Log::Info("TitleScreen: saved data, to the lobby");
    account->Initialize();
    ScreenManager::Instance()->Set(ScreenState::Lobby);
    SoundManager::Instance()->OK();
    AnalyticsManager::Instance()->Log(AnalyticsManager::GameStart);
  } else {
    // A new player goes straight into the tutorial run; the account is
    // initialised when its result is shown.
    Log::Info("TitleScreen: new player, tutorial stage ", TutorialStage);
    // Set before the switch, so the stage is already chosen when the game screen comes up.
    BattleManager::Instance()->SetCurrentStageIndex(TutorialStage);
    ScreenManager::Instance()->Set(ScreenState::Game);
  }
}

void TitleScreen::GPGSLogin() {
  IGamesSignIn& signIn = PlatformServices::GamesSignIn();
  Log::Info("Auth State:", signIn.IsPlatformAuthenticated());
  if (signIn.IsLocalUserAuthenticated()) {
    Log::Info(signIn.LocalUserName());
    Log::Info("id : ", signIn.LocalUserId(), "\n");
    return;
  }
  // The handler captures nothing and fetches the service again, so it does not depend on this
  // screen still being there when the answer arrives.
  signIn.AuthenticateLocalUser([](bool success, const std::string& error) {
    if (!success) {
      Log::Info("로그인 실패:", error);
      return;
    }
    IGamesSignIn& s = PlatformServices::GamesSignIn();
    Log::Info(s.LocalUserName());
    Log::Info("id : ", s.LocalUserId(), "\n");
    Log::Info("Set google id : ", s.LocalUserId(), "\n");
  });
}

void TitleScreen::OnResetData() {
  UIPopupManager::Instance()->ShowMsgBox(
      "", ResetText, [this] { StartTask(coResetData()); }, [] {}, /*useCloseBtn=*/false);
  SoundManager::Instance()->OK();
}

Task TitleScreen::coResetData() {
  // This removes the stored consent answer too, so AskConsent starts from -1 the next time the
  // title is entered.
  Prefs::DeleteAll();
  co_await WaitSeconds{0.1f};
  ScreenManager::Instance()->Set(ScreenState::Intro);
}

namespace {
const TemplateTypeRegistrar<TitleScreen, ScreenBase> registrar("TitleScreen", [](auto& type) {
  type.Field("goTitleText", &TitleScreen::goTitleText)
      .Field("goReset", &TitleScreen::goReset)
      .Handler("OnGameStart", &TitleScreen::OnGameStart)
      .Handler("OnResetData", &TitleScreen::OnResetData);
});
}  // namespace
