/*
 * Turns each frame's change into a draw-or-skip answer; DecideDrawn decides, and Decide counts the
 * undrawn frames that ShouldLook reads.
 */
#include "platform/RedrawDecision.h"

bool RedrawDecision::Decide(PictureChange change, double now) {
  const bool drawn = DecideDrawn(change, now);
  m_undrawn = drawn ? 0 : m_undrawn + 1;
  return drawn;
}

bool RedrawDecision::DecideDrawn(PictureChange change, double now) {
  if (!m_started) {
    // The first frame has nothing on screen to keep.
    m_started = true;
    change = PictureChange::Changed;
  }
  if (change == PictureChange::Changed) {
    m_lastChange = now;
    m_atRest = false;
  } else if (change == PictureChange::Ambient && now - m_lastChange >= RestAfterSeconds) {
    m_atRest = true;
  }
  if (change == PictureChange::Changed || (change == PictureChange::Ambient && !m_atRest)) {
    // Ambient frames refill this too, so up to 32 more frames are drawn after m_atRest turns true.
    m_settleLeft = SettleFrames;
    return true;
  }
  if (m_settleLeft > 0) {
    --m_settleLeft;
    return true;
  }
  return false;
}
