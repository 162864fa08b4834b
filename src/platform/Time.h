#pragma once

#include <cstdint>

// Frame clocks, advanced by the engine at the start of each frame. Scaled
// time is frame durations multiplied by the time scale (0 while paused);
// unscaled time ignores the scale. Seconds; main thread only.
class Time {
 public:
  static float deltaTime() { return float(s_delta); }
  static float time() { return float(s_time); }
  static double timeAsDouble() { return s_time; }
  static float unscaledDeltaTime() { return float(s_unscaledDelta); }
  static float unscaledTime() { return float(s_unscaledTime); }
  static double unscaledTimeAsDouble() { return s_unscaledTime; }
  // Set only by its owner, TimeHolds: take a named hold to change it.
  static float timeScale() { return s_timeScale; }
  // Frames begun since start; the first frame is 0.
  static uint64_t frameCount() { return s_frame; }

  // Engine only: begins a frame that lasted `unscaledDelta` seconds.
  static void BeginFrame(uint64_t frame, double unscaledDelta);
  static void Reset();

 private:
  friend class TimeHolds;
  static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }

  static inline double s_delta = 0, s_time = 0, s_unscaledDelta = 0, s_unscaledTime = 0;
  static inline float s_timeScale = 1;
  static inline uint64_t s_frame = 0;
};
