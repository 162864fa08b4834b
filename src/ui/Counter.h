#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Task.h"

class Label;
class ReactiveTweener;

// A nine-second countdown: Set(cb) shows the object and counts "9" ... "1"
// on `labelText`, one second of scaled time each, playing the tweener at
// every number; after the second that follows "1" it calls `cb`. Off()
// hides the object, which also stops the count.
class Counter : public Component {
 public:
  static constexpr int From = 9;

  std::function<void()> cbEnd;
  // Found among its children before its first frame.
  ReactiveTweener* reactiveTweener = nullptr;
  Label* labelText = nullptr;

  void Set(std::function<void()> cb);
  void Off();

 protected:
  void Start() override;

 private:
  Task coCount();
  TaskHandle m_count;
};
