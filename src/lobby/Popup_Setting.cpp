/*
 * Drives the two settings pages and sends each press to the service that owns the value. ShowPage
 * picks the page and refreshes it through ShowLooks or ShowAccessLooks; the handlers change a
 * value and then redraw from its source. The first page's switches show flags in the account's
 * options, which ShowPage sets from the SoundManager volumes, while the second page reads the
 * volumes and Accessibility directly. The account, sound and popup services may be null, so their
 * users test them first.
 */
#include "lobby/Popup_Setting.h"

#include <cmath>
#include <string>

#include "account/AccountManager.h"
#include "core/LaunchOptions.h"
#include "data/LocalString.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"
#include "resources/Setting.h"
#include "services/IGamesSignIn.h"
#include "services/PlatformServices.h"
#include "sound/SoundManager.h"
#include "ui/Accessibility.h"
#include "ui/StateToggle.h"
#include "ui/UIPopupManager.h"

namespace {
// The flags are not stored; what plays is the stored volume. Mirroring the
// volume into the flag keeps the first press from "turning off" a sound
// that is already silent.
std::string Percent(float volume) { return std::to_string(int(std::lround(volume * 100))) + " %"; }

// State 0 is the on look and 1 the off look, the reverse of the bool's own value.
void ShowOn(StateToggle* toggle, bool on) {
  if (toggle) toggle->Set(on ? 0 : 1);
}
}  // namespace

// Points into the account's own settings, so a write through it changes them in place; null
// without an account.
AccountManager::OptionData* Popup_Setting::Options() const {
  AccountManager* account = Account();
  return account ? &account->Setting : nullptr;
}

void Popup_Setting::Click() const {
  if (SoundManager* sound = Sound()) sound->OK();
}

void Popup_Setting::OnEnter() {
  if (goCheat) goCheat->SetActive(LaunchOptions::Get().dev);
  // A popup that was hidden on the accessibility page opens again on the first one.
  ShowPage(false);
}

void Popup_Setting::ShowLooks() {
  const AccountManager::OptionData* options = Options();
  if (!options) return;
  if (bgmToggle) bgmToggle->Set(options->bgm ? 0 : 1);
  if (seToggle) seToggle->Set(options->se ? 0 : 1);
}

void Popup_Setting::ShowAccessLooks() {
  const SoundManager* sound = Sound();
  if (!sound) return;
  // Percent rounds to the nearest whole number, so 0.7 shows as "70 %" even if the float product
  // falls slightly below 70.
  if (musicValue) musicValue->SetText(Percent(sound->volumeBGM()));
  if (effectValue) effectValue->SetText(Percent(sound->volumeSE()));
  if (voiceValue) voiceValue->SetText(Percent(sound->volumeVoice()));
  if (speedValue) speedValue->SetText(std::to_string(Accessibility::GameSpeedPercent()) + " %");
  ShowOn(motionToggle, Accessibility::ReducedMotion());
  ShowOn(colourToggle, Accessibility::ColourBlind());
  ShowOn(textToggle, Accessibility::LargeText());
}

// The first page's switches mirror the volumes again on the way back: a
// volume stepped to 0 on the second page shows as off there.
void Popup_Setting::ShowPage(bool access) {
  if (mainPanel) mainPanel->SetActive(!access);
  if (accessPanel) accessPanel->SetActive(access);
  if (access) {
    ShowAccessLooks();
    return;
  }
  AccountManager::OptionData* options = Options();
  // Needs both services: with either one absent the flags keep their last values. A volume of 0.3
  // counts as on, and 0 as off.
  if (SoundManager* sound = Sound(); options && sound) {
    options->bgm = sound->volumeBGM() > 0;
    options->se = sound->volumeSE() > 0;
  }
  ShowLooks();
}

void Popup_Setting::OnAndroidEscape() {
  if (IsAccessPage())
    OnAccessBack();
  else
    ClosePopup(false);
}

// The panel's own active state is the page state, so there is no second flag to keep in step with
// ShowPage. Without an accessibility panel this is false and the back key closes the popup.
bool Popup_Setting::IsAccessPage() const { return accessPanel && accessPanel->activeSelf(); }

void Popup_Setting::OnAccessibility() {
  Click();
  ShowPage(true);
}

void Popup_Setting::OnAccessBack() {
  Click();
  ShowPage(false);
}

void Popup_Setting::OnMusicVolume(int step) {
  SoundManager* sound = Sound();
  if (!sound) return;
  // Steps from the volume in force. ShowAccessLooks then reads it back, so the label shows what
  // SoundManager holds and not the value requested here.
  sound->SetVolumeBGM(SoundManager::StepVolume(sound->volumeBGM(), step));
  sound->OK();
  ShowAccessLooks();
}

void Popup_Setting::OnEffectVolume(int step) {
  SoundManager* sound = Sound();
  if (!sound) return;
  sound->SetVolumeSE(SoundManager::StepVolume(sound->volumeSE(), step));
  sound->OK();
  ShowAccessLooks();
}

void Popup_Setting::OnVoiceVolume(int step) {
  SoundManager* sound = Sound();
  if (!sound) return;
  sound->SetVolumeVoice(SoundManager::StepVolume(sound->volumeVoice(), step));
  sound->OK();
  ShowAccessLooks();
}

void Popup_Setting::OnGameSpeed(int step) {
  // Unlike the volume handlers, this does not return early without a SoundManager; Click tests for
  // it separately, so the speed changes even when no sound can play.
  Accessibility::SetGameSpeedPercent(Accessibility::StepGameSpeed(Accessibility::GameSpeedPercent(), step));
  Click();
  ShowAccessLooks();
}

void Popup_Setting::OnReducedMotion() {
  // Flips the value Accessibility holds, not the toggle's look; the redraw below then follows it.
  Accessibility::SetReducedMotion(!Accessibility::ReducedMotion());
  Click();
  ShowAccessLooks();
}

void Popup_Setting::OnColourBlind() {
  Accessibility::SetColourBlind(!Accessibility::ColourBlind());
  Click();
  ShowAccessLooks();
}

void Popup_Setting::OnLargeText() {
  Accessibility::SetLargeText(!Accessibility::LargeText());
  Click();
  ShowAccessLooks();
}

void Popup_Setting::OnSelectedBGM() {
  if (AccountManager::OptionData* options = Options()) {
    options->bgm = !options->bgm;
    // No earlier level is remembered: from 0.3, off gives 0 and on again gives 1. The flag flips
    // even without a SoundManager, and the next return to the first page with one sets it from the
    // volume again.
    if (SoundManager* sound = Sound()) sound->SetVolumeBGM(options->bgm ? 1.0f : 0.0f);
    ShowLooks();
  }
  Click();
}

void Popup_Setting::OnSelectedSE() {
  if (AccountManager::OptionData* options = Options()) {
    options->se = !options->se;
    if (SoundManager* sound = Sound()) sound->SetVolumeSE(options->se ? 1.0f : 0.0f);
    ShowLooks();
  }
  Click();
}

void Popup_Setting::OnLanguage() {
  if (UIPopupManager* popups = Popups()) popups->ShowPopup(PopupType::Language);
  ClosePopup(false);
}

void Popup_Setting::OnControls() {
  if (UIPopupManager* popups = Popups()) popups->ShowPopup(PopupType::Controls);
  ClosePopup(false);
}

void Popup_Setting::OnPrivacy() { Device::OpenURL(Setting::instance().PrivacyUrl); }

void Popup_Setting::OnTerms() { Device::OpenURL(Setting::instance().TermsUrl); }

void Popup_Setting::OnSelectedGoogle() {
  IGamesSignIn& games = PlatformServices::GamesSignIn();
  Log::Info("Auth State:", games.IsPlatformAuthenticated() ? "true" : "false");
  // A player already signed in only gets a log line; no second sign-in starts.
  if (games.IsLocalUserAuthenticated()) {
    Log::Info(games.LocalUserName(), " id : ", games.LocalUserId());
    return;
  }
  // The answer may come after this popup has closed, so the lambda captures the reference to the
  // popup manager and not this, and tests it again before showing the message.
  games.AuthenticateLocalUser([popups = Services().popups](bool success, const std::string& error) {
    IGamesSignIn& service = PlatformServices::GamesSignIn();
    if (success) {
      Log::Info(service.LocalUserName(), " id : ", service.LocalUserId());
      Log::Info("Set google id : ", service.LocalUserId());
      return;
    }
    Log::Warn("로그인 실패:", error);
    if (UIPopupManager* manager = popups.Get()) manager->ShowMsgBox(LocalString::Get(LoginFailedText));
  });
}

void Popup_Setting::OnGameExit() {
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::YesNo;
  info.m_msg = LocalString::Get(QuitText);
  // Only the first event acts. The second is an empty function, so answering no leaves the
  // settings popup as it was.
  info.m_event1 = [] { Device::Quit(); };
  info.m_event2 = [] {};
  info.m_useCloseBtn = false;
  // Staying is the answer to invite.
  info.m_buttonStyle = MsgBoxButtonStyle::InviteNo;
  if (UIPopupManager* popups = Popups()) popups->ShowMsgBox(std::move(info));
}

void Popup_Setting::OnClose() {
  Click();
  ClosePopup(false);
}

// Plays the click and stores nothing; the options are written when they change.
void Popup_Setting::OnSelectedSave() { Click(); }

void Popup_Setting::OnSelectedPlatform() { Click(); }

// The click plays either way. The launch option is tested here as well as in OnEnter, so the cheat
// popup does not depend on the button being hidden.
void Popup_Setting::OnSelectedCheat() {
  Click();
  // Over this popup, which stays open; the lobby's refresh is not passed on.
  if (!LaunchOptions::Get().dev) return;
  if (UIPopupManager* popups = Popups()) popups->ShowPopup(PopupType::Cheat);
}

// Sets the button's visibility just as OnEnter does, so the two may run in either order.
void Popup_Setting::SetCheatCallback(std::function<void()> cb) {
  if (goCheat) goCheat->SetActive(LaunchOptions::Get().dev);
  cbCheat = std::move(cb);
}

namespace {
// Registered while static objects are constructed. The names are strings the compiler does not
// compare with the members, so a mistyped one still builds.
const TemplateTypeRegistrar<Popup_Setting, UIPopup> registrar("Popup_Setting", [](auto& type) {
  type.Field("bgmToggle", &Popup_Setting::bgmToggle)
      .Field("seToggle", &Popup_Setting::seToggle)
      .Field("goCheat", &Popup_Setting::goCheat)
      .Field("mainPanel", &Popup_Setting::mainPanel)
      .Field("accessPanel", &Popup_Setting::accessPanel)
      .Field("musicValue", &Popup_Setting::musicValue)
      .Field("effectValue", &Popup_Setting::effectValue)
      .Field("voiceValue", &Popup_Setting::voiceValue)
      .Field("speedValue", &Popup_Setting::speedValue)
      .Field("motionToggle", &Popup_Setting::motionToggle)
      .Field("colourToggle", &Popup_Setting::colourToggle)
      .Field("textToggle", &Popup_Setting::textToggle)
      .Handler("OnAccessibility", &Popup_Setting::OnAccessibility)
      .Handler("OnAccessBack", &Popup_Setting::OnAccessBack)
      .Handler("OnMusicVolume", &Popup_Setting::OnMusicVolume)
      .Handler("OnEffectVolume", &Popup_Setting::OnEffectVolume)
      .Handler("OnVoiceVolume", &Popup_Setting::OnVoiceVolume)
      .Handler("OnGameSpeed", &Popup_Setting::OnGameSpeed)
      .Handler("OnReducedMotion", &Popup_Setting::OnReducedMotion)
      .Handler("OnColourBlind", &Popup_Setting::OnColourBlind)
      .Handler("OnLargeText", &Popup_Setting::OnLargeText)
      .Handler("OnSelectedBGM", &Popup_Setting::OnSelectedBGM)
      .Handler("OnSelectedSE", &Popup_Setting::OnSelectedSE)
      .Handler("OnLanguage", &Popup_Setting::OnLanguage)
      .Handler("OnControls", &Popup_Setting::OnControls)
      .Handler("OnPrivacy", &Popup_Setting::OnPrivacy)
      .Handler("OnTerms", &Popup_Setting::OnTerms)
      .Handler("OnSelectedGoogle", &Popup_Setting::OnSelectedGoogle)
      .Handler("OnGameExit", &Popup_Setting::OnGameExit)
      .Handler("OnClose", &Popup_Setting::OnClose)
      .Handler("OnSelectedSave", &Popup_Setting::OnSelectedSave)
      .Handler("OnSelectedPlatform", &Popup_Setting::OnSelectedPlatform)
      .Handler("OnSelectedCheat", &Popup_Setting::OnSelectedCheat);
});
}  // namespace
