#pragma once

#include <string>

#include "platform/anim/StateMachineBehaviour.h"

// On entering its state, draws a whole number 0..99 (the game's random
// source): below `ratio` sets the integer parameter `key` to `toValue`,
// otherwise to `fromValue`. So `ratio` is the percentage of `toValue`.
// JSON fields: "key" (default "idle_number"), "ratio", "fromValue", "toValue"
// (default 0 each).
class AnimationStateControl_Random : public StateMachineBehaviour {
 public:
  std::string key = "idle_number";
  int ratio = 0;
  int fromValue = 0;
  int toValue = 0;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  static std::unique_ptr<StateMachineBehaviour> FromJson(const nlohmann::json& fields, std::string& error);
};
