// Keys chosen in the preferences reach the run controls and the back key;
// a capture takes the next key or button press and stores it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/Input.h"
#include "platform/KeyBindings.h"
#include "platform/Prefs.h"
#include "platform/VirtualPad.h"

namespace {

// Feeds key events through SDL's queue and lets Step() turn them into the Input state that the
// tests read. A pushed event has no effect on Input until the next Step().
class KeyBindingsTest : public EngineFixture {
 protected:
  // A key pressed in one frame and let go in the next, through SDL's queue.
  void Tap(SDL_Keycode code, bool& wentDown, bool& wentUp, Key key) {
    Push(SDL_KEYDOWN, code);
    Step();
    // Read straight after the step that handled the press, since the down state belongs to that
    // one frame. The up state below is read the same way.
    wentDown = Input::GetKeyDown(key);
    Push(SDL_KEYUP, code);
    Step();
    wentUp = Input::GetKeyUp(key);
  }
  static void Push(Uint32 type, SDL_Keycode code) {
    // Zeroed, so the repeat field is 0 and the event counts as a fresh press. SDL copies the event
    // into its queue, so this local may go out of scope.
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
    // Clears the choice of the row before, so each row runs with one stored binding. The new one
    // must work at the next press, with no reload call.
    Prefs::DeleteAll();
    Prefs::SetString(c.pref, c.name);
    bool down = false, up = false;
    // Tap also lets the key go, so no key is still held when the next row begins.
    Tap(c.pressed, down, up, c.control);
    EXPECT_EQ(down, c.reaches) << c.pref << "=" << c.name;
    EXPECT_EQ(up, c.reaches) << c.pref << "=" << c.name;
  }
}

using Outcome = KeyBindings::CaptureResult::Outcome;

// One capture: what is stored before it, the single press on keyboard or pad, and what must be
// reported and stored afterwards.
struct CaptureCase {
  const char* name;
  BindingKind kind;
  Control control;
  const char* storedLeft;           // KeyBinding./ButtonBinding.Left before, "" for none
  const char* storedRight;          // likewise Right
  SDL_Keycode key;                  // pressed on the keyboard, or SDLK_UNKNOWN
  SDL_GameControllerButton button;  // pressed on the pad, or INVALID
  bool ends;                        // the capture reports (else it goes on listening)
  // Compared only when `ends` is true; in the rows that go on listening the value is a filler.
  Outcome outcome;
  const char* left;  // stored afterwards
  const char* right;
};

// The press a capture takes never reaches the game; what is stored afterwards
// follows the outcome.
TEST_F(KeyBindingsTest, ACaptureStoresSwapsRefusesOrCancels) {
  constexpr auto NoButton = SDL_CONTROLLER_BUTTON_INVALID;
  const CaptureCase cases[] = {
      {"a free key", BindingKind::Key, Control::Left, "", "", SDLK_j, NoButton, true, Outcome::Chosen, "J", ""},
      {"a key of its own", BindingKind::Key, Control::Left, "", "", SDLK_a, NoButton, true, Outcome::Chosen, "A", ""},
      {"Escape cancels", BindingKind::Key, Control::Left, "K", "", SDLK_ESCAPE, NoButton, true, Outcome::Cancelled, "K",
       ""},
      {"B cancels a key", BindingKind::Key, Control::Left, "K", "", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_B, true,
       Outcome::Cancelled, "K", ""},
      {"taken by another: swap", BindingKind::Key, Control::Left, "K", "L", SDLK_l, NoButton, true, Outcome::Swapped,
       "L", "K"},
      {"taken, nothing to give back", BindingKind::Key, Control::Left, "", "L", SDLK_l, NoButton, true,
       Outcome::Swapped, "L", ""},
      {"built in for the menus", BindingKind::Key, Control::Left, "K", "", SDLK_UP, NoButton, true, Outcome::Refused,
       "K", ""},
      {"built in for another control", BindingKind::Key, Control::Left, "", "", SDLK_RIGHT, NoButton, true,
       Outcome::Refused, "", ""},
      {"a pad button while a key is wanted", BindingKind::Key, Control::Left, "", "", SDLK_UNKNOWN,
       SDL_CONTROLLER_BUTTON_Y, false, Outcome::Cancelled, "", ""},
      {"a free button", BindingKind::Button, Control::Left, "", "", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_Y, true,
       Outcome::Chosen, "y", ""},
      {"B cancels a button", BindingKind::Button, Control::Left, "y", "", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_B, true,
       Outcome::Cancelled, "y", ""},
      {"Escape cancels a button", BindingKind::Button, Control::Left, "y", "", SDLK_ESCAPE, NoButton, true,
       Outcome::Cancelled, "y", ""},
      {"a button taken by another", BindingKind::Button, Control::Left, "y", "start", SDLK_UNKNOWN,
       SDL_CONTROLLER_BUTTON_START, true, Outcome::Swapped, "start", "y"},
      {"d-pad up is the menus'", BindingKind::Button, Control::Left, "", "", SDLK_UNKNOWN,
       SDL_CONTROLLER_BUTTON_DPAD_UP, true, Outcome::Refused, "", ""},
      {"a key while a button is wanted", BindingKind::Button, Control::Left, "", "", SDLK_j, NoButton, false,
       Outcome::Cancelled, "", ""},
  };
  VirtualPad pad;
  // Gives the engine one frame with the pad present before the first row presses anything.
  Step();
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    // Keys and buttons are stored under separate prefs, so the row's kind decides which pair is
    // set up and checked.
    const std::string leftPref = KeyBindings::PrefKey(c.kind, Control::Left);
    const std::string rightPref = KeyBindings::PrefKey(c.kind, Control::Right);
    if (*c.storedLeft) Prefs::SetString(leftPref, c.storedLeft);
    if (*c.storedRight) Prefs::SetString(rightPref, c.storedRight);
    // Must come before the press is pushed, so that the step handling the press finds the capture
    // already listening.
    KeyBindings::Capture(c.kind, c.control);
    if (c.key != SDLK_UNKNOWN) Push(SDL_KEYDOWN, c.key);
    if (c.button != NoButton) pad.Button(c.button, true);
    Step();
    // Nothing of the press reached the game.
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Escape, Key::A}) EXPECT_FALSE(Input::GetKeyDown(k)) << int(k);
    KeyBindings::CaptureResult result;
    // True only when a result is waiting. A press of the wrong kind, such as a pad button while a
    // key is wanted, gives none and leaves the capture running.
    EXPECT_EQ(KeyBindings::TakeCaptureResult(result), c.ends);
    EXPECT_EQ(KeyBindings::capturing(), !c.ends);
    if (c.ends) EXPECT_EQ(result.outcome, c.outcome);
    // A swap trades the two prefs: with K on Left and L on Right, capturing L for Left leaves L on
    // Left and K on Right.
    EXPECT_EQ(Prefs::GetString(leftPref), c.left);
    EXPECT_EQ(Prefs::GetString(rightPref), c.right);
    // GetString cannot tell a missing pref from a stored empty one. When a swap has nothing to
    // give back, Right must lose its pref altogether.
    EXPECT_EQ(Prefs::HasKey(rightPref), *c.right != 0);
    // Rows that go on listening are still capturing here. Cancelling and then taking any leftover
    // result keeps them from reaching the next row.
    KeyBindings::CancelCapture();
    KeyBindings::TakeCaptureResult(result);
    // Let go only after the capture is over, and followed by a step of its own, so the next row's
    // press is seen as new.
    if (c.key != SDLK_UNKNOWN) Push(SDL_KEYUP, c.key);
    if (c.button != NoButton) pad.Button(c.button, false);
    Step();
  }
}

// Once the capture is over, the key it stored acts for its control.
TEST_F(KeyBindingsTest, ACapturedKeyActsFromTheNextPress) {
  Prefs::DeleteAll();
  KeyBindings::Capture(BindingKind::Key, Control::Attack);
  Push(SDL_KEYDOWN, SDLK_k);
  Step();
  // The capture took this press, so Attack's control must not see it even though K is now its key.
  EXPECT_FALSE(Input::GetKeyDown(Key::Down));
  Push(SDL_KEYUP, SDLK_k);
  Step();
  bool down = false, up = false;
  // The second press finds no capture running and goes through the stored binding to Key::Down,
  // the control Attack drives.
  Tap(SDLK_k, down, up, Key::Down);
  EXPECT_TRUE(down);
  EXPECT_TRUE(up);
}

}  // namespace
