#include "lobby/Popup_Setting.h"

#include "account/AccountManager.h"
#include "data/LocalString.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "resources/Setting.h"
#include "services/IGamesSignIn.h"
#include "services/PlatformServices.h"
#include "sound/SoundManager.h"
#include "ui/StateToggle.h"
#include "ui/UIPopupManager.h"

namespace {
// The flags are not stored; what plays is the stored volume. Mirroring the
// volume into the flag keeps the first press from "turning off" a sound
// that is already silent.
AccountManager::OptionData* Options() {
  AccountManager* account = AccountManager::Instance();
  return account ? &account->Setting : nullptr;
}
}  // namespace

void Popup_Setting::OnEnter() {
  if (goCheat) goCheat->SetActive(false);
  if (AccountManager::OptionData* options = Options()) {
    SoundManager* sound = SoundManager::Instance();
    options->bgm = sound->volumeBGM() > 0;
    options->se = sound->volumeSE() > 0;
  }
  ShowLooks();
}

void Popup_Setting::ShowLooks() {
  const AccountManager::OptionData* options = Options();
  if (!options) return;
  if (bgmToggle) bgmToggle->Set(options->bgm ? 0 : 1);
  if (seToggle) seToggle->Set(options->se ? 0 : 1);
}

void Popup_Setting::OnSelectedBGM() {
  if (AccountManager::OptionData* options = Options()) {
    options->bgm = !options->bgm;
    SoundManager::Instance()->SetVolumeBGM(options->bgm ? 1.0f : 0.0f);
    ShowLooks();
  }
  SoundManager::Instance()->OK();
}

void Popup_Setting::OnSelectedSE() {
  if (AccountManager::OptionData* options = Options()) {
    options->se = !options->se;
    SoundManager::Instance()->SetVolumeSE(options->se ? 1.0f : 0.0f);
    ShowLooks();
  }
  SoundManager::Instance()->OK();
}

void Popup_Setting::OnLanguage() {
  UIPopupManager::Instance()->ShowPopup(PopupType::Language);
  ClosePopup(false);
}

void Popup_Setting::OnControls() {
  UIPopupManager::Instance()->ShowPopup(PopupType::Controls);
  ClosePopup(false);
}

void Popup_Setting::OnPrivacy() { Device::OpenURL(Setting::instance().PrivacyUrl); }

void Popup_Setting::OnTerms() { Device::OpenURL(Setting::instance().TermsUrl); }

void Popup_Setting::OnSelectedGoogle() {
  IGamesSignIn& games = PlatformServices::GamesSignIn();
  Log::Info("Auth State:", games.IsPlatformAuthenticated() ? "true" : "false");
  if (games.IsLocalUserAuthenticated()) {
    Log::Info(games.LocalUserName(), " id : ", games.LocalUserId());
    return;
  }
  games.AuthenticateLocalUser([](bool success, const std::string& error) {
    IGamesSignIn& service = PlatformServices::GamesSignIn();
    if (success) {
      Log::Info(service.LocalUserName(), " id : ", service.LocalUserId());
      Log::Info("Set google id : ", service.LocalUserId());
      return;
    }
    Log::Warn("로그인 실패:", error);
    if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowMsgBox(LocalString::Get(LoginFailedText));
  });
}

void Popup_Setting::OnGameExit() {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::YesNo;
  info.m_msg = LocalString::Get(QuitText);
  info.m_event1 = [] { Device::Quit(); };
  info.m_event2 = [] {};
  info.m_useCloseBtn = false;
  // Staying is the answer to invite.
  info.m_buttonStyle = MsgBoxButtonStyle::InviteNo;
  UIPopupManager::Instance()->ShowMsgBox(std::move(info));
}

void Popup_Setting::OnClose() {
  SoundManager::Instance()->OK();
  ClosePopup(false);
}

void Popup_Setting::OnSelectedSave() { SoundManager::Instance()->OK(); }

void Popup_Setting::OnSelectedPlatform() { SoundManager::Instance()->OK(); }

void Popup_Setting::OnSelectedCheat() { SoundManager::Instance()->OK(); }

void Popup_Setting::SetCheatCallback(std::function<void()> cb) {
  if (goCheat) goCheat->SetActive(false);
  cbCheat = std::move(cb);
}
