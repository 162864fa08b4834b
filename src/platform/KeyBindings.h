#pragma once

#include <cstdint>

#include "platform/Input.h"

// Keys and controller buttons the player chose for the run controls and the
// back key, stored in the preferences:
//   KeyBinding.Left/Right/Attack/Back      an SDL key name ("J", "Keypad 4")
//   ButtonBinding.Left/Right/Attack/Back   an SDL controller button name ("y", "dpup")
// A chosen key or button acts beside the built-in ones, so a bad choice
// never locks the player out; a name SDL does not know is logged once with
// its preference key and ignored. Main thread, engine input phase.
class KeyBindings {
 public:
  // The control that `keycode` (an SDL_Keycode) is bound to, if any.
  static bool Find(int32_t keycode, Key& out);
  // The control that controller `button` (an SDL_GameControllerButton) is bound to, if any.
  static bool FindButton(int button, Key& out);
};
