/*
 * Each hold keeps a flag and a value in two static arrays, and Apply rebuilds the time scale from
 * all of them after a change, so holds may end in any order. A Scoped adds the memory of having
 * taken a hold, so that its destructor gives back only that one.
 */
#include "platform/TimeHolds.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Time.h"

void TimeHolds::Take(TimeHold hold, float scale) {
  const size_t i = size_t(hold);
  if (i >= HoldCount) return;
  s_held[i] = true;
  s_value[i] = std::max(0.0f, scale);
  Apply();
}

void TimeHolds::Release(TimeHold hold) {
  const size_t i = size_t(hold);
  if (i >= HoldCount || !s_held[i]) return;
  s_held[i] = false;
  Apply();
}

bool TimeHolds::IsHeld(TimeHold hold) {
  const size_t i = size_t(hold);
  return i < HoldCount && s_held[i];
}

float TimeHolds::Value(TimeHold hold) { return IsHeld(hold) ? s_value[size_t(hold)] : 1.0f; }

void TimeHolds::Reset() {
  std::fill(std::begin(s_held), std::end(s_held), false);
  Apply();
}

void TimeHolds::Apply() {
  constexpr size_t speed = size_t(TimeHold::GameSpeed);
  bool any = false;
  float lowest = 0;
  for (size_t i = 0; i < HoldCount; ++i) {
    if (!s_held[i] || i == speed) continue;
    // The first held value seeds the minimum. With SlowMotion 0.1 and GameSpeed 0.7 held, the
    // scale is 0.07; a Pause added makes it 0.
    lowest = any ? std::min(lowest, s_value[i]) : s_value[i];
    any = true;
  }
  // At speed 1 the product is exactly the lowest value: a normal run's
  // time steps stay bit for bit what they were.
  Time::SetTimeScale((any ? lowest : 1.0f) * (s_held[speed] ? s_value[speed] : 1.0f));
}

TimeHolds::Scoped& TimeHolds::Scoped::operator=(Scoped&& o) noexcept {
  if (this != &o) {
    Release();
    m_hold = o.m_hold;
    m_held = std::exchange(o.m_held, false);
  }
  return *this;
}

void TimeHolds::Scoped::Take(TimeHold hold, float scale) {
  // A scope remembers one name, so the old hold must go before m_hold is overwritten, or nothing
  // here would release it.
  if (m_held && m_hold != hold) Release();
  m_hold = hold;
  m_held = true;
  TimeHolds::Take(hold, scale);
}

void TimeHolds::Scoped::Release() {
  if (!m_held) return;
  m_held = false;
  TimeHolds::Release(m_hold);
}
