#pragma once

#include <cstdint>

#include "platform/reactive/Observable.h"

// Sources driven by the frame loop (update phase, main thread). Each
// subscription starts counting from the frame after it was made.
class Reactive {
 public:
  // Every frame: the frame number.
  static Observable<uint64_t> EveryUpdate();
  // Every `seconds` (scaled time unless `ignoreTimeScale`): 0, 1, 2, ...
  // A period of 0 or less ticks every frame.
  static Observable<int64_t> Interval(float seconds, bool ignoreTimeScale = false);
  // Once after `seconds`: 0, then completes.
  static Observable<int64_t> Timer(float seconds, bool ignoreTimeScale = false);
};
