#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Math.h"

// Keys the game reads. Desktop mapping: arrows/A/D change lanes,
// Down/S/Space attack, Escape is the device's back key. F12, Backspace,
// Plus and Minus serve the developer tools and text fields.
enum class Key : uint8_t { Left, Right, Up, Down, A, D, S, W, Space, Enter, Escape, F11, F12, Backspace, Plus, Minus, Count };

// Who holds a key: a key stays held while any source holds it, so letting
// go of a controller button does not release the same key on the keyboard.
// Scripted and replayed input count as the keyboard.
enum class InputSource : uint8_t { Keyboard = 1, Controller = 2 };

// Keyboard, controller and pointer state of the current frame, filled by the
// engine's input phase before anything else runs. Pointer positions are in window
// pixels with the origin at the bottom left (as the UI toolkit expects).
class Input {
 public:
  static bool GetKey(Key k) { return s_held[int(k)] != 0; }
  static bool GetKeyDown(Key k) { return s_down[int(k)]; }
  static bool GetKeyUp(Key k) { return s_up[int(k)]; }

  static bool pointerHeld() { return s_pointerHeld; }
  static bool pointerPressed() { return s_pointerPressed; }
  static bool pointerReleased() { return s_pointerReleased; }
  static Vec2 pointerPosition() { return s_pointer; }
  // Text typed this frame (UTF-8, as the keyboard layout produced it); empty
  // when none. Text fields read it; game controls never do.
  static const std::string& typedText() { return s_typed; }
  // Mouse wheel notches turned this frame, + away from the user (scrolls content down the list).
  static float wheel() { return s_wheel; }
  // Whether any key or pointer input arrived this frame (scripted or not).
  static bool anyThisFrame() { return s_any; }
  // The window lost focus or the controller in use was unplugged: a run in
  // progress should pause. True from the frame it happens (or, while the
  // window is unfocused and nothing runs, the first frame that runs again)
  // until the game's updates of one frame have seen it.
  static bool pauseRequested() { return s_pauseRequested; }

  // Engine and scripted input: begin a frame, then report what happened.
  static void BeginFrame();
  static void PressKey(Key k, InputSource from = InputSource::Keyboard);
  static void ReleaseKey(Key k, InputSource from = InputSource::Keyboard);
  static void RequestPause();
  // The game paused (for this request or any other reason): a request made
  // before it is answered, and does not pause again after the player resumes.
  static void PauseRequestAnswered() { s_pauseRequested = s_pauseSeen = false; }
  // The engine, after a frame's updates, tasks and late updates ran: a pause
  // request they saw ends at the next frame.
  static void UpdatesRan();
  static void TypeText(std::string_view utf8);
  static void PointerDown(Vec2 pos);
  static void PointerMove(Vec2 pos);
  static void PointerUp(Vec2 pos);
  static void Wheel(float notches);
  static void Reset();

 private:
  static inline uint8_t s_held[int(Key::Count)] = {};  // InputSource bits
  static inline bool s_down[int(Key::Count)] = {};
  static inline bool s_up[int(Key::Count)] = {};
  static inline bool s_pointerHeld = false, s_pointerPressed = false, s_pointerReleased = false;
  static inline Vec2 s_pointer;
  static inline std::string s_typed;
  static inline float s_wheel = 0;
  static inline bool s_any = false;
  static inline bool s_pauseRequested = false, s_pauseSeen = false;
};
