#pragma once

#include <cstdint>

#include "platform/Math.h"

// Keys the game reads. Desktop mapping: arrows/A/D change lanes,
// Down/S/Space attack, Escape is the device's back key.
enum class Key : uint8_t { Left, Right, Up, Down, A, D, S, W, Space, Enter, Escape, F11, Count };

// Keyboard and pointer state of the current frame, filled by the engine's
// input phase before anything else runs. Pointer positions are in window
// pixels with the origin at the bottom left (as the UI toolkit expects).
class Input {
 public:
  static bool GetKey(Key k) { return s_held[int(k)]; }
  static bool GetKeyDown(Key k) { return s_down[int(k)]; }
  static bool GetKeyUp(Key k) { return s_up[int(k)]; }

  static bool pointerHeld() { return s_pointerHeld; }
  static bool pointerPressed() { return s_pointerPressed; }
  static bool pointerReleased() { return s_pointerReleased; }
  static Vec2 pointerPosition() { return s_pointer; }
  // Whether any key or pointer input arrived this frame (scripted or not).
  static bool anyThisFrame() { return s_any; }

  // Engine and scripted input: begin a frame, then report what happened.
  static void BeginFrame();
  static void PressKey(Key k);
  static void ReleaseKey(Key k);
  static void PointerDown(Vec2 pos);
  static void PointerMove(Vec2 pos);
  static void PointerUp(Vec2 pos);
  static void Reset();

 private:
  static inline bool s_held[int(Key::Count)] = {};
  static inline bool s_down[int(Key::Count)] = {};
  static inline bool s_up[int(Key::Count)] = {};
  static inline bool s_pointerHeld = false, s_pointerPressed = false, s_pointerReleased = false;
  static inline Vec2 s_pointer;
  static inline bool s_any = false;
};
