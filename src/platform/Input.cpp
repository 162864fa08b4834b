#include "platform/Input.h"

void Input::BeginFrame() {
  for (int i = 0; i < int(Key::Count); ++i) s_down[i] = s_up[i] = false;
  s_pointerPressed = s_pointerReleased = false;
  s_any = false;
}

void Input::PressKey(Key k) {
  s_any = true;
  if (!s_held[int(k)]) s_down[int(k)] = true;
  s_held[int(k)] = true;
}

void Input::ReleaseKey(Key k) {
  s_any = true;
  if (s_held[int(k)]) s_up[int(k)] = true;
  s_held[int(k)] = false;
}

void Input::PointerDown(Vec2 pos) {
  s_any = true;
  s_pointer = pos;
  s_pointerHeld = true;
  s_pointerPressed = true;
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
  for (int i = 0; i < int(Key::Count); ++i) s_held[i] = false;
  s_pointerHeld = false;
}
