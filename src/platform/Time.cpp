/*
 * Adds each frame's length to both clocks, applying the current time scale to only one of them.
 */
#include "platform/Time.h"

void Time::BeginFrame(uint64_t frame, double unscaledDelta) {
  s_frame = frame;
  s_unscaledDelta = unscaledDelta;
  s_unscaledTime += unscaledDelta;
  s_delta = unscaledDelta * s_timeScale;
  s_time += s_delta;
}

void Time::Reset() {
  s_delta = s_time = s_unscaledDelta = s_unscaledTime = 0;
  s_timeScale = 1;
  s_frame = 0;
}
