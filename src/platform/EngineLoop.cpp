// The desktop frame loop: Run blocks until the last frame, and each frame
// sleeps the rest of its 1/60 s.
#include <SDL.h>

#include "platform/Engine.h"

int Engine::Run(std::function<int(int)> finish) {
  while (Step()) {
  }
  const int result = RunResult();
  return finish ? finish(result) : result;
}

void Engine::WaitForEvents(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void Engine::Pace(uint64_t frameStart) {
  const double freq = double(SDL_GetPerformanceFrequency());
  const double now = double(SDL_GetPerformanceCounter()) / freq;
  if (!m_options.headless) {
    // A window: vsync usually paces Present; without it, this caps the frame
    // at 1/60 s. Fixed deadlines here could sleep past a vertical blank.
    // A frame not drawn has no Present to wait on: it waits for the next
    // frame or for an event, whichever comes first, so input is answered
    // at once and a still screen sleeps.
    double spent = now - double(frameStart) / freq;
    if (spent >= FixedStep) return;
    const int ms = int((FixedStep - spent) * 1000.0);
    if (m_drewFrame)
      SDL_Delay(Uint32(ms));
    else if (ms > 0)
      SDL_WaitEventTimeout(nullptr, ms);
    return;
  }
  // Headless, nothing else slows the loop: each frame has a deadline 1/60 s
  // after the last one and the loop sleeps until it, so game time keeps to
  // real time at 60 frames a second. Whole milliseconds: what one frame
  // loses to rounding, the fixed deadlines give back in the next. A frame
  // that overran starts a new schedule instead of a burst to catch up.
  const double start = double(frameStart) / freq;
  if (m_nextFrameAt == 0 || start > m_nextFrameAt + FixedStep) m_nextFrameAt = start;
  m_nextFrameAt += FixedStep;
  double left = m_nextFrameAt - now;
  if (left > 0) SDL_Delay(Uint32(left * 1000.0));
}
