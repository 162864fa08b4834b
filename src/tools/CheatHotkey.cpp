/*
 * Polls F12 each frame and toggles the cheat popup, giving it a callback that refreshes the top
 * bar when the lobby is the current screen.
 */
#include "tools/CheatHotkey.h"

#include "lobby/LobbyScreen.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "tools/Popup_Cheat.h"
#include "ui/ScreenManager.h"
#include "ui/UIPopupManager.h"

CheatHotkey* CheatHotkey::InstallIfWanted(bool dev) {
  if (!dev) return nullptr;
  return GameObject::Create("CheatHotkey")->AddComponent<CheatHotkey>();
}

void CheatHotkey::Update() {
  if (Input::GetKeyDown(Key::F12)) Toggle();
}

void CheatHotkey::Toggle() {
  UIPopupManager* popups = UIPopupManager::Instance();
  if (!popups) return;
  if (popups->IsShow(PopupType::Cheat)) {
    popups->HidePopup(PopupType::Cheat, false);
    return;
  }
  auto* popup = popups->ShowPopup<Popup_Cheat>(PopupType::Cheat);
  if (!popup) {
    Log::Warn("F12: the cheat popup did not open");
    return;
  }
  Log::Info("F12: the cheat popup opened");
  ScreenManager* screens = ScreenManager::Instance();
  // Held as a Ref because the popup runs the callback later, when the screen may be gone. Over
  // another screen the cast gives null and the callback does nothing.
  Ref<LobbyScreen> lobby = screens ? dynamic_cast<LobbyScreen*>(screens->current()) : nullptr;
  popup->Set([lobby] {
    if (LobbyScreen* screen = lobby.Get()) screen->RefreshTop();
  });
}
