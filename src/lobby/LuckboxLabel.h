#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

class CanvasGroup;
class Label;
class StateToggle;
struct itemRow;

// The amount a lucky box paid, popping up where the box was opened. Each
// time it is shown it plays one pass of `lifetime` seconds (scaled time),
// then OnEnd gives it back to the instance pool:
//   0 ... 0.18 s:       pops from 0.4 to 1.15 of its size, then settles at 1
//   the whole pass:     rises `rise` canvas units
//   last 0.4 s:         fades out
class LuckboxLabel : public Component {
 public:
  static constexpr const char* Path = "UI/Prefab/LuckboxLabel";
  static constexpr float PopSeconds = 0.18f;
  static constexpr float FadeSeconds = 0.4f;

  Label* labelCount = nullptr;
  StateToggle* toggle = nullptr;  // token icon: 0 coin, 1 ... 6 gem_1 ... gem_6
  CanvasGroup* group = nullptr;   // faded; optional
  float lifetime = 1.2f;          // seconds of scaled time
  float rise = 90;

  // "+" and the amount, and the icon of the row's token.
  void Set(const itemRow& itemRow);
  void OnEnd();
  // Size at `seconds` into the pass.
  static float PopScale(float seconds);

 protected:
  void OnEnable() override;

 private:
  Task coShow();
  TaskHandle m_task;
};
