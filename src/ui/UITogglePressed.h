#pragma once

#include "platform/Component.h"

class Animator;
class Toggle;

// Fires the animation trigger "Pressed" each time the toggle on its object
// turns on (checked every frame).
class UITogglePressed : public Component {
 public:
  static constexpr const char* Trigger = "Pressed";

  Toggle* toggle = nullptr;
  Animator* animator = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool m_wasOn = false;
};
