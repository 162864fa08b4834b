#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Task.h"

class BlinkSprite;
class TweenScale;

// A bubble that pops in and, driven by its template's events, revives or
// starts blinking a set time after it turns into a bubble.
class BubblePopMovement : public Component {
 public:
  enum class State { none = 0, bubble = 1, pop = 2 };
  static constexpr float PopTime = 0.1f;
  static constexpr float PopScale = 0.5f;

  TweenScale* tweenScale = nullptr;  // observer, on this object
  std::function<void()> cbEnd;
  State state = State::none;
  BlinkSprite* blinkSprite = nullptr;  // observer, authored
  TaskHandle reviveEvent, blinkEvent;

  void SetState(State st, std::function<void()> cb);
  // Once (ignored while a watch runs): `delay` seconds after the state
  // turns to bubble, calls the end callback / switches the blink on.
  void StartEvent_Revive(float fDelayValue);
  void StartEvent_Blink(float fDelayValue);
  void EndEvent_Revive() { StopTask(reviveEvent); }
  void EndEvent_Blink() { StopTask(blinkEvent); }
  void Revive();
  void Blink();
  void Reset();

 private:
  Task coWatchBubble(float delay, bool blink);
  void SetBlink(bool on);
};
