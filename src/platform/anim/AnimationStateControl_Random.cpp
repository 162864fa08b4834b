/*
 * Builds a hook from its JSON fields and, on state entry, writes one of two numbers to an integer
 * parameter by a weighted draw.
 */
#include "platform/anim/AnimationStateControl_Random.h"

#include "platform/JsonRead.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"

void AnimationStateControl_Random::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  int roll = Random::Range(0, 100);
  // With ratio 30, rolls 0..29 pick toValue and 30..99 pick fromValue; ratio 0 rules toValue out
  // and 100 makes it certain.
  animator.SetInteger(key, roll < ratio ? toValue : fromValue);
}

std::unique_ptr<StateMachineBehaviour> AnimationStateControl_Random::FromJson(const nlohmann::json& fields,
                                                                              std::string& error) {
  auto hook = std::make_unique<AnimationStateControl_Random>();
  if (!JsonRead::Text(fields, "key", hook->key, "", error) ||
      !JsonRead::Int(fields, "ratio", hook->ratio, "", error, 0, 100) ||
      !JsonRead::Int(fields, "fromValue", hook->fromValue, "", error) ||
      !JsonRead::Int(fields, "toValue", hook->toValue, "", error))
    return nullptr;
  return hook;
}
