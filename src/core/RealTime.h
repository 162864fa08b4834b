#pragma once

#include "platform/Time.h"

// Unscaled time: runs during a pause and a hit stop. Seconds.
class RealTime {
 public:
  static float time() { return Time::unscaledTime(); }
  static float deltaTime() { return Time::unscaledDeltaTime(); }
};
