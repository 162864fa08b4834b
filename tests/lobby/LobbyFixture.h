#pragma once

#include "../screens/ScreensFixture.h"
#include "lobby/LobbyScreen.h"
#include "platform/Input.h"
#include "ui/ScreenManager.h"

// The screens fixture with the lobby's two steps every lobby test takes:
// open the lobby (and wait out its fade) and press the back key once.
class LobbyFixture : public ScreensFixture {
 protected:
  LobbyScreen* OpenLobby() {
    ScreenManager::Instance()->Set(ScreenState::Lobby);
    for (int i = 0; i < 120; ++i) {
      if (auto* lobby = dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current())) {
        Step(30);  // the fade back in
        return lobby;
      }
      Step();
    }
    return nullptr;
  }
  void Back() {
    engine->onFrameInput = [](uint64_t) { Input::PressKey(Key::Escape); };
    engine->Step();
    engine->onFrameInput = [](uint64_t) { Input::ReleaseKey(Key::Escape); };
    engine->Step();
    engine->onFrameInput = nullptr;
  }
};
