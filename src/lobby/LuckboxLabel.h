#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

class CanvasGroup;
class Label;
class StateToggle;
struct itemRow;

// The amount a lucky box paid, popping up where the box was opened. Each
// time it is shown it plays one pass (scaled time), then OnEnd gives it
// back to the instance pool:
//   0 ... 0.15 of the pass:  pops from small to a little over full size
//   the whole pass:          rises `rise` canvas units
//   last third:              fades out
class LuckboxLabel : public Component {
 public:
  static constexpr const char* Path = "UI/Prefab/LuckboxLabel";

  Label* labelCount = nullptr;
  StateToggle* toggle = nullptr;  // token icon: 0 coin, 1 ... 6 gem_1 ... gem_6
  CanvasGroup* group = nullptr;   // faded; optional
  float lifetime = 1.2f;          // seconds of scaled time
  float rise = 90;

  // "+" and the amount, and the icon of the row's token.
  void Set(const itemRow& itemRow);
  void OnEnd();

 protected:
  void OnEnable() override;

 private:
  Task coShow();
  TaskHandle m_task;
};
