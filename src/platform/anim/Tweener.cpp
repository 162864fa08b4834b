#include "platform/anim/Tweener.h"

#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/Time.h"

void Tweener::Play(bool forward) {
  if (forward && m_factor >= 1) m_factor = 0;
  if (!forward && m_factor <= 0) m_factor = 1;
  m_forward = forward;
  m_delayLeft = delay;
  m_playing = true;
  MarkAmbient();
  Sample(m_factor);
  if (duration <= 0 && delay <= 0) Update();
}

void Tweener::ResetToBeginning() {
  m_playing = false;
  MarkAmbient();
  Sample(0);
}

void Tweener::Sample(float factor) {
  m_factor = Clamp01(factor);
  Apply(curve.Evaluate(m_factor));
}

void Tweener::Start() {
  if (playOnStart) {
    m_factor = 0;
    PlayForward();
  }
}

void Tweener::Update() {
  if (!m_playing) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (m_delayLeft > 0) {
    m_delayLeft -= dt;
    if (m_delayLeft > 0) return;
    // Time beyond the delay goes into the motion: 0.1 s left and a 0.3 s frame give 0.2 s of
    // movement.
    dt = -m_delayLeft;
    m_delayLeft = 0;
  }
  float step = duration > 0 ? dt / duration : 1.0f;
  float f = m_factor + (m_forward ? step : -step);
  // Frame times summed in floats fall a hair short of the end; that is the end.
  constexpr float Epsilon = 1e-5f;
  bool reachedEnd = m_forward ? f >= 1 - Epsilon : f <= Epsilon;
  if (!reachedEnd) {
    Sample(f);
    return;
  }
  switch (style) {
    case Style::Once:
      Sample(m_forward ? 1.0f : 0.0f);
      Finish();
      break;
    case Style::Loop:
      // The overshoot carries over, so a forward f of 1.1 restarts at 0.1.
      Sample(m_forward ? f - 1.0f : f + 1.0f);
      Finish();
      break;
    case Style::PingPong:
      m_forward = !m_forward;
      // The direction has already flipped here: a forward f of 1.1 reflects to 0.9, a backward
      // -0.1 to 0.1.
      Sample(m_forward ? -f : 2.0f - f);
      Finish();
      break;
  }
}

void Tweener::Finish() {
  if (style == Style::Once) m_playing = false;
  MarkAmbient();
  // A callback may add callbacks or replay: walk a copy.
  auto callbacks = onFinished;
  for (auto& cb : callbacks)
    if (cb) cb();
}

// A loop that plays on by itself is ambient motion of its object (a bobbing
// arrow, a pulsing badge); a tween that ends is a change.
void Tweener::MarkAmbient() {
  if (Transform* t = transform()) t->SetAmbientMotion(m_playing && style != Style::Once);
}
