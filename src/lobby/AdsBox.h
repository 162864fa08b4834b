#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;

// A flying advertisement box of the lobby (the house box, and with
// `startFromOrigin` the costume box). Taken from the instance pool; a tap
// reports `cb(type, box)` and returns the box to the pool, and the end of
// its flight returns it too. The tap comes from the lobby's touch routing
// (OnTouch). Main thread.
class AdsBox : public Component {
 public:
  using Callback = std::function<void(int, GameObject*)>;

  // Stores the callback and the box type and, when the box carries a
  // movement generator, plays it from `startpos` with its end returning
  // the box to the pool.
  void Set(Callback cb, int type, Vec3 startpos);
  // The player touched the box.
  void OnTouch();
  // The flight is over (or cut short): back to the pool, nothing reported.
  void EndFlight();
  int Type() const { return m_type; }

 private:
  Callback m_cb;
  int m_type = 0;
};
