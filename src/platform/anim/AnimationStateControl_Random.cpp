#include "platform/anim/AnimationStateControl_Random.h"

#include "platform/Random.h"
#include "platform/anim/Animator.h"

void AnimationStateControl_Random::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  int roll = Random::Range(0, 100);
  animator.SetInteger(key, roll < ratio ? toValue : fromValue);
}

std::unique_ptr<StateMachineBehaviour> AnimationStateControl_Random::FromJson(const nlohmann::json& fields,
                                                                             std::string& error) {
  auto hook = std::make_unique<AnimationStateControl_Random>();
  if (fields.contains("key")) {
    if (!fields["key"].is_string()) return error = "key: expected a text", nullptr;
    hook->key = fields["key"].get<std::string>();
  }
  for (auto [name, field] : {std::pair{"ratio", &hook->ratio}, std::pair{"fromValue", &hook->fromValue},
                             std::pair{"toValue", &hook->toValue}}) {
    if (!fields.contains(name)) continue;
    if (!fields[name].is_number_integer()) return error = std::string(name) + ": expected a whole number", nullptr;
    *field = fields[name].get<int>();
  }
  return hook;
}
