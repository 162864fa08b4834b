#include "platform/anim/AnimationStateControl_Int.h"

#include "platform/anim/Animator.h"

void AnimationStateControl_Int::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  animator.SetInteger(key, value);
}

std::unique_ptr<StateMachineBehaviour> AnimationStateControl_Int::FromJson(const nlohmann::json& fields,
                                                                          std::string& error) {
  auto hook = std::make_unique<AnimationStateControl_Int>();
  if (fields.contains("key")) {
    if (!fields["key"].is_string()) return error = "key: expected a text", nullptr;
    hook->key = fields["key"].get<std::string>();
  }
  if (fields.contains("value")) {
    if (!fields["value"].is_number_integer()) return error = "value: expected a whole number", nullptr;
    hook->value = fields["value"].get<int>();
  }
  return hook;
}
