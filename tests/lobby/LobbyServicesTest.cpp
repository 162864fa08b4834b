// The lobby works only through the managers handed to it: a screen or popup
// built without a service (or whose service is gone) skips that step instead
// of making a manager of its own.
#include <gtest/gtest.h>

#include "../screens/ScreensFixture.h"
#include "account/AccountManager.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LobbyServiceUser.h"
#include "lobby/Popup_Setting.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIPopupManager.h"

namespace {

class LobbyServicesTest : public ScreensFixture {
 protected:
  // The existence check comes first because asking for Instance() would itself make a manager.
  // Destroying at once, not at the end of a frame, makes IsInstanceExists() false for the very
  // next line.
  static void DropSound() {
    if (SoundManager::IsInstanceExists()) GameObject::DestroyImmediate(SoundManager::Instance()->gameObject());
  }
  // The hooks keep their own copy of the services, so they still work after the caller's local is
  // gone. They run when a screen or popup is created, so call this before opening one; a part that
  // is no LobbyServiceUser is passed over.
  static void HandOver(const LobbyServices& services) {
    auto give = [services](auto* part) {
      if (auto* user = dynamic_cast<LobbyServiceUser*>(part)) user->UseServices(services);
    };
    ScreenManager::Instance()->SetScreenCreatedHook(give);
    UIPopupManager::Instance()->SetPopupCreatedHook(give);
  }
  // Gives the screen change up to 120 steps, then 30 more for the lobby to settle. Returns null
  // when the lobby never becomes current, so callers assert on the result.
  LobbyScreen* OpenLobby() {
    ScreenManager::Instance()->Set(ScreenState::Lobby);
    for (int i = 0; i < 120; ++i) {
      if (auto* lobby = dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current())) {
        Step(30);
        return lobby;
      }
      Step();
    }
    return nullptr;
  }
};

TEST_F(LobbyServicesTest, SettingsWithoutSoundSkipTheSoundAndMakeNoManager) {
  struct Case {
    const char* note;
    bool destroyAfterHandOver;
  };
  for (const Case& c : {Case{"never handed over", false}, Case{"destroyed after the hand-over", true}}) {
    SCOPED_TRACE(c.note);
    AccountManager* account = AccountManager::Instance();
    LobbyServices services;
    services.account = account;
    services.popups = UIPopupManager::Instance();
    if (c.destroyAfterHandOver)
      services.sound = SoundManager::Instance();
    else
      DropSound();
    HandOver(services);
    auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_Setting>(PopupType::Setting);
    ASSERT_NE(popup, nullptr);
    Step(20);
    // The popup already holds the manager here, so this case covers a service that disappears
    // while in use.
    if (c.destroyAfterHandOver) DropSound();

    const bool bgm = account->Setting.bgm;
    popup->OnSelectedBGM();
    popup->OnClose();
    Step(30);
    EXPECT_NE(account->Setting.bgm, bgm) << "the switch still works";
    EXPECT_FALSE(SoundManager::IsInstanceExists()) << "no sound manager made on first use";
    EXPECT_FALSE(UIPopupManager::Instance()->IsShow(PopupType::Setting));
  }
}

TEST_F(LobbyServicesTest, LobbyOpensSettingsOnlyThroughItsHandedPopupManager) {
  Prefs::SetString(AccountManager::PrefUserData, R"({"user_data":{"house":{"part_lv_1":1}}})");
  AccountManager::Instance()->Initialize();
  struct Case {
    const char* note;
    bool withPopups;
  };
  for (const Case& c : {Case{"with a popup manager", true}, Case{"without one", false}}) {
    SCOPED_TRACE(c.note);
    LobbyServices services;
    services.account = AccountManager::Instance();
    services.sound = SoundManager::Instance();
    if (c.withPopups) services.popups = UIPopupManager::Instance();
    HandOver(services);
    LobbyScreen* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    lobby->OnSetting();
    Step(20);
    // The real popup manager exists in both rounds, so a lobby that fetched it by itself would
    // show the settings in the second round and fail.
    EXPECT_EQ(UIPopupManager::Instance()->IsShow(PopupType::Setting), c.withPopups);
    UIPopupManager::Instance()->HideAll();
    // Leaves the lobby before the next round; otherwise OpenLobby() could return the old screen,
    // still holding this round's services.
    ScreenManager::Instance()->Set(ScreenState::Title);
    Step(120);
  }
}

}  // namespace
