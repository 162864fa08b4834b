#include "platform/anim/AnimationStateControl.h"

#include "platform/anim/Animator.h"

void AnimationStateControl::OnStateEnter(Animator& animator, const AnimatorStateInfo&) { animator.SetBool(key, value); }

std::unique_ptr<StateMachineBehaviour> AnimationStateControl::FromJson(const nlohmann::json& fields,
                                                                      std::string& error) {
  auto hook = std::make_unique<AnimationStateControl>();
  if (fields.contains("key")) {
    if (!fields["key"].is_string()) return error = "key: expected a text", nullptr;
    hook->key = fields["key"].get<std::string>();
  }
  if (fields.contains("value")) {
    if (!fields["value"].is_boolean()) return error = "value: expected true or false", nullptr;
    hook->value = fields["value"].get<bool>();
  }
  return hook;
}
