// Game controllers on the headless engine: SDL's virtual joystick, opened
// through the game-controller API, presses the keys the game already reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "EngineFixture.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/VirtualPad.h"

namespace {

// Pairs a pad button with the key it must press. Several buttons may share a key: the d-pad and
// the left shoulder both give Key::Left.
struct ButtonCase {
  SDL_GameControllerButton button;
  Key key;
};

class ControllerTest : public EngineFixture {
 protected:
  // Each button pressed for one frame and let go the next: its key goes
  // down, is held, and comes up with it.
  void ExpectButtonsReachKeys(VirtualPad& pad, std::initializer_list<ButtonCase> cases) {
    for (const ButtonCase& c : cases) {
      const char* name = SDL_GameControllerGetStringForButton(c.button);
      // The button changes before the step because the engine reads the pad during the step. Down
      // and up each show for one frame, so they are checked right after it.
      pad.Button(c.button, true);
      Step();
      EXPECT_TRUE(Input::GetKeyDown(c.key)) << name;
      EXPECT_TRUE(Input::GetKey(c.key)) << name;
      // Letting go within the same round leaves the key up for the next case, which may use the
      // same key, as A and X do with Space.
      pad.Button(c.button, false);
      Step();
      EXPECT_TRUE(Input::GetKeyUp(c.key)) << name;
      EXPECT_FALSE(Input::GetKey(c.key)) << name;
    }
  }
};

TEST_F(ControllerTest, ButtonsPressTheKeysOfTheRunControlsAndBack) {
  VirtualPad pad;
  // Lets the engine find and open the new pad before anything is pressed on it.
  Step();
  ExpectButtonsReachKeys(pad, {
                                  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                                  {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Left},
                                  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                                  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Right},
                                  {SDL_CONTROLLER_BUTTON_A, Key::Space},
                                  {SDL_CONTROLLER_BUTTON_X, Key::Space},
                                  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                                  {SDL_CONTROLLER_BUTTON_B, Key::Escape},
                                  {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
                              });
}

TEST_F(ControllerTest, ButtonsChosenInThePreferencesReachTheirControls) {
  // The bindings are stored before the pad is plugged in. They use SDL's own button names, and a
  // chosen button is added to the built-in ones.
  Prefs::SetString("ButtonBinding.Left", "y");
  Prefs::SetString("ButtonBinding.Attack", "rightstick");
  Prefs::SetString("ButtonBinding.Right", "no such button");  // ignored, logged
  VirtualPad pad;
  Step();
  ExpectButtonsReachKeys(pad, {
                                  {SDL_CONTROLLER_BUTTON_Y, Key::Left},
                                  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Key::Down},
                                  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},  // the built-in button still works
                              });
}

TEST_F(ControllerTest, TheStickChangesLanesWithoutChatterNearItsThreshold) {
  VirtualPad pad;
  Step();
  // The cases run in order on one stick, and each relies on the position before it. 12000 keeps a
  // held direction but does not press a new one: pressing starts somewhere above 12000, and
  // letting go happens at a smaller value.
  const struct {
    int x;
    bool left, right;
  } cases[] = {
      {-20000, true, false}, {-12000, true, false},  // past the press point, then back inside it: still held
      {-5000, false, false}, {12000, false, false},  // let go; not yet far enough the other way
      {20000, false, true},  {-20000, true, false},  // straight across releases one and presses the other
      {0, false, false},
  };
  for (const auto& c : cases) {
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    Step();
    EXPECT_EQ(Input::GetKey(Key::Left), c.left) << c.x;
    EXPECT_EQ(Input::GetKey(Key::Right), c.right) << c.x;
  }
}

TEST_F(ControllerTest, TheStickUpAndDownWantAFirmerPushThanADiagonal) {
  VirtualPad pad;
  Step();
  // 23170 is 32767 divided by the square root of 2, the reach of each axis in a full diagonal.
  // That is enough for Right but not for Down, so the vertical press point lies above 23170 and no
  // higher than 30000. Positive y is down.
  const struct {
    int x, y;
    bool right, up, down;
  } cases[] = {
      {23170, 23170, true, false, false},  // pushed fully down-right: a lane change, no attack
      {0, 30000, false, false, true},      // straight down
      {0, 0, false, false, false},
      {0, -30000, false, true, false},     // straight up
      {0, 0, false, false, false},
  };
  for (const auto& c : cases) {
    // Both axes are set before the step, so the engine sees them as one position.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    Step();
    EXPECT_EQ(Input::GetKey(Key::Right), c.right) << c.x << "," << c.y;
    EXPECT_EQ(Input::GetKey(Key::Up), c.up) << c.x << "," << c.y;
    EXPECT_EQ(Input::GetKey(Key::Down), c.down) << c.x << "," << c.y;
  }
}

TEST_F(ControllerTest, AKeyHeldOnTheKeyboardOutlastsTheSameControlOnThePad) {
  VirtualPad pad;
  Step();
  // Plays the keyboard's part: Left is pressed in one frame's input and never released. Removing
  // the hook afterwards stops further presses but leaves the key held.
  engine->onFrameInput = [](uint64_t) { Input::PressKey(Key::Left); };
  Step();
  engine->onFrameInput = nullptr;
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Step();
  // The pad gives up its hold while the keyboard still has one, so the key stays down and no
  // key-up is reported.
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Step();
  EXPECT_TRUE(Input::GetKey(Key::Left));
  EXPECT_FALSE(Input::GetKeyUp(Key::Left));
}

TEST_F(ControllerTest, UnpluggingThePadInUseLetsGoOfItsKeysAndAsksForAPause) {
  VirtualPad pad;
  Step();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Step();
  // Without a held key the release checked below would prove nothing.
  ASSERT_TRUE(Input::GetKey(Key::Space));
  // The pad's destructor calls Unplug again later, which then returns at once because the joystick
  // pointer is already null.
  pad.Unplug();
  Step();
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::pauseRequested());
  Step();
  EXPECT_FALSE(Input::pauseRequested()) << "asked once, not every frame after";
}

// The counterpart of the test above: this pad was found by the engine but had no input, so losing
// it must not interrupt play.
TEST_F(ControllerTest, UnpluggingAPadNobodyUsedAsksNothing) {
  VirtualPad pad;
  Step();
  pad.Unplug();
  Step();
  EXPECT_FALSE(Input::pauseRequested());
}

}  // namespace
