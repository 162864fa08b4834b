#include "run/Actor.h"

#include "platform/anim/Animator.h"

void Actor::SetAnimatorFlag(const std::string& key, bool value) {
  for (Animator* a : animators)
    if (a) a->SetBool(key, value);
}

void Actor::SetAnimatorFlag(const std::string& key, int value) {
  for (Animator* a : animators)
    if (a) a->SetInteger(key, value);
}

void Actor::SetAnimatorFlag(const std::string& key, float value) {
  for (Animator* a : animators)
    if (a) a->SetFloat(key, value);
}
