/*
 * Holds one frame's input in static state. BeginFrame clears what lasts a single frame, while held
 * keys, the pointer's position and its held flag carry over. The engine calls BeginFrame first,
 * then the reporting methods, and UpdatesRan after the updates.
 */
#include "platform/Input.h"

void Input::BeginFrame() {
  for (int i = 0; i < int(Key::Count); ++i) s_down[i] = s_up[i] = false;
  s_pointerPressed = s_pointerReleased = false;
  s_typed.clear();
  s_wheel = 0;
  s_any = false;
  // A pause request outlives frames that ran no updates; it ends at the first BeginFrame after
  // UpdatesRan marked it seen.
  if (s_pauseSeen) s_pauseRequested = s_pauseSeen = false;
}

void Input::PressKey(Key k, InputSource from) {
  s_any = true;
  // Only the first source to hold a key makes a down edge, so repeats add none.
  if (!s_held[int(k)]) s_down[int(k)] = true;
  s_held[int(k)] |= uint8_t(from);
}

void Input::ReleaseKey(Key k, InputSource from) {
  s_any = true;
  const uint8_t was = s_held[int(k)];
  s_held[int(k)] = uint8_t(was & ~uint8_t(from));
  if (was && !s_held[int(k)]) s_up[int(k)] = true;
}

void Input::RequestPause() {
  s_pauseRequested = true;
  s_pauseSeen = false;
}

void Input::UpdatesRan() {
  if (s_pauseRequested) s_pauseSeen = true;
}

void Input::TypeText(std::string_view utf8) {
  s_any = true;
  s_typed += utf8;
}

void Input::PointerDown(Vec2 pos) {
  s_any = true;
  s_pointer = pos;
  s_pointerHeld = true;
  s_pointerPressed = true;
}

void Input::Wheel(float notches) {
  s_any = true;
  s_wheel += notches;
}

void Input::PointerMove(Vec2 pos) {
  s_any = true;
  s_pointer = pos;
}

void Input::PointerUp(Vec2 pos) {
  s_any = true;
  s_pointer = pos;
  s_pointerHeld = false;
  s_pointerReleased = true;
}

void Input::Reset() {
  BeginFrame();
  for (int i = 0; i < int(Key::Count); ++i) s_held[i] = 0;
  s_pointerHeld = false;
  s_pauseRequested = s_pauseSeen = false;
}
