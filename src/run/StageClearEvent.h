#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Task.h"

// The clear scene's flourish: plays the object's MovementGenerator (if any)
// from the origin and calls back 1.3 seconds of scaled time later.
class StageClearEvent : public Component {
 public:
  static constexpr float Duration = 1.3f;

  std::function<void()> cbEnd;

  void Play(std::function<void()> cb);

 private:
  Task coPlay();
};
