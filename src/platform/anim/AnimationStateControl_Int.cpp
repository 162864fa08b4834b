/*
 * Builds a hook from its JSON fields and, on state entry, writes its stored number through
 * Animator::SetInteger, which ignores a key that is not an int parameter of the controller.
 */
#include "platform/anim/AnimationStateControl_Int.h"

#include "platform/JsonRead.h"
#include "platform/anim/Animator.h"

void AnimationStateControl_Int::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  animator.SetInteger(key, value);
}

std::unique_ptr<StateMachineBehaviour> AnimationStateControl_Int::FromJson(const nlohmann::json& fields,
                                                                           std::string& error) {
  auto hook = std::make_unique<AnimationStateControl_Int>();
  if (!JsonRead::Text(fields, "key", hook->key, "", error) || !JsonRead::Int(fields, "value", hook->value, "", error))
    return nullptr;
  return hook;
}
