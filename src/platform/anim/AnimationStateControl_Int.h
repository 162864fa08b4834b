#pragma once

#include <string>

#include "platform/anim/StateMachineBehaviour.h"

// On entering its state, sets the integer parameter `key` to `value`.
// JSON fields: "key" (default "idle_number"), "value" (default 0).
class AnimationStateControl_Int : public StateMachineBehaviour {
 public:
  std::string key = "idle_number";
  int value = 0;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  static std::unique_ptr<StateMachineBehaviour> FromJson(const nlohmann::json& fields, std::string& error);
};
