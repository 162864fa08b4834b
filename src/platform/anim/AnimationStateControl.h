#pragma once

#include <string>

#include "platform/anim/StateMachineBehaviour.h"

// On entering its state, sets the boolean parameter `key` to `value`; the
// player's visual uses it to clear one-shot flags such as "isHit".
// JSON fields: "key" (default "isHit"), "value" (default false).
class AnimationStateControl : public StateMachineBehaviour {
 public:
  std::string key = "isHit";
  bool value = false;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  static std::unique_ptr<StateMachineBehaviour> FromJson(const nlohmann::json& fields, std::string& error);
};
