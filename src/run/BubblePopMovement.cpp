/*
 * Scales an object in and, on request, waits for its state to become bubble before it revives or
 * blinks. SetState records the state and either starts the pop tween or stores cbEnd; the two
 * StartEvent methods launch separate watches on coWatchBubble, which polls that state every frame.
 * Reset stops both.
 */
#include "run/BubblePopMovement.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/TweenScale.h"
#include "run/BlinkSprite.h"

void BubblePopMovement::SetState(State st, std::function<void()> cb) {
  state = st;
  if (st == State::pop) {
    tweenScale = gameObject()->GetOrAddComponent<TweenScale>();
    tweenScale->from = Vec3::Zero();
    tweenScale->to = Vec3(PopScale, PopScale, PopScale);
    tweenScale->duration = PopTime;
    tweenScale->curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The tween may be left from an earlier pop, so its old callbacks are dropped before the new
    // one is added.
    tweenScale->onFinished.clear();
    if (cb) tweenScale->onFinished.push_back(std::move(cb));
    tweenScale->ResetToBeginning();
    tweenScale->PlayForward();
  } else if (st == State::bubble) {
    cbEnd = std::move(cb);
  }
}

void BubblePopMovement::StartEvent_Revive(float fDelayValue) {
  if (reviveEvent.IsRunning()) return;
  reviveEvent = StartTask(coWatchBubble(fDelayValue, false));
}

void BubblePopMovement::StartEvent_Blink(float fDelayValue) {
  if (blinkEvent.IsRunning()) return;
  SetBlink(false);
  blinkEvent = StartTask(coWatchBubble(fDelayValue, true));
}

Task BubblePopMovement::coWatchBubble(float delay, bool blink) {
  State seen = state;
  // Waits for the change into bubble, not for the state itself: a watch begun during bubble holds
  // until the state has left it and come back.
  while (!(state == State::bubble && seen != State::bubble)) {
    seen = state;
    co_await NextFrame{};
  }
  co_await WaitSeconds{delay};
  if (blink)
    SetBlink(true);
  else
    Revive();
}

void BubblePopMovement::Revive() {
  if (cbEnd) cbEnd();
}

void BubblePopMovement::Blink() { SetBlink(true); }

void BubblePopMovement::Reset() {
  state = State::none;
  EndEvent_Revive();
  EndEvent_Blink();
  SetBlink(false);
}

void BubblePopMovement::SetBlink(bool on) {
  if (blinkSprite) blinkSprite->SetEnable(on);
}

namespace {
const TemplateTypeRegistrar<BubblePopMovement> registrar("BubblePopMovement", [](auto& type) {
  type.Field("blinkSprite", &BubblePopMovement::blinkSprite);
});
}  // namespace
