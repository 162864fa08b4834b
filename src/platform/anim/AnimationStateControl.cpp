/*
 * Builds a hook from its JSON fields and, on state entry, writes its stored boolean through
 * Animator::SetBool, which ignores a key that is not a bool parameter of the controller.
 */
#include "platform/anim/AnimationStateControl.h"

#include "platform/JsonRead.h"
#include "platform/anim/Animator.h"

void AnimationStateControl::OnStateEnter(Animator& animator, const AnimatorStateInfo&) { animator.SetBool(key, value); }

std::unique_ptr<StateMachineBehaviour> AnimationStateControl::FromJson(const nlohmann::json& fields,
                                                                       std::string& error) {
  auto hook = std::make_unique<AnimationStateControl>();
  if (!JsonRead::Text(fields, "key", hook->key, "", error) || !JsonRead::Bool(fields, "value", hook->value, "", error))
    return nullptr;
  return hook;
}
