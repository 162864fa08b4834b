// Keys chosen in the preferences reach the run controls and the back key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/Input.h"
#include "platform/Prefs.h"

namespace {

class KeyBindingsTest : public EngineFixture {
 protected:
  // A key pressed in one frame and let go in the next, through SDL's queue.
  void Tap(SDL_Keycode code, bool& wentDown, bool& wentUp, Key key) {
    Push(SDL_KEYDOWN, code);
    Step();
    wentDown = Input::GetKeyDown(key);
    Push(SDL_KEYUP, code);
    Step();
    wentUp = Input::GetKeyUp(key);
  }
  static void Push(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
};

TEST_F(KeyBindingsTest, ChosenKeysReachTheirControls) {
  const struct {
    const char* pref;
    const char* name;
    SDL_Keycode pressed;
    Key control;
    bool reaches;
  } cases[] = {
      {"KeyBinding.Left", "J", SDLK_j, Key::Left, true},
      {"KeyBinding.Right", "L", SDLK_l, Key::Right, true},
      {"KeyBinding.Attack", "Keypad 5", SDLK_KP_5, Key::Down, true},
      {"KeyBinding.Back", "Backspace", SDLK_BACKSPACE, Key::Escape, true},
      {"KeyBinding.Left", "No Such Key", SDLK_j, Key::Left, false},  // ignored, logged
      {"KeyBinding.Right", "L", SDLK_RIGHT, Key::Right, true},       // the built-in key still works
  };
  for (const auto& c : cases) {
    Prefs::DeleteAll();
    Prefs::SetString(c.pref, c.name);
    bool down = false, up = false;
    Tap(c.pressed, down, up, c.control);
    EXPECT_EQ(down, c.reaches) << c.pref << "=" << c.name;
    EXPECT_EQ(up, c.reaches) << c.pref << "=" << c.name;
  }
}

}  // namespace
