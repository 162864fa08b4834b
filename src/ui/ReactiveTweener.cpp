/*
 * Collects the tweens on its object once, in Awake, and then steers them as a group, either on
 * activation or on request.
 */
#include "ui/ReactiveTweener.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/Tweener.h"

void ReactiveTweener::Awake() {
  mTweener.clear();
  gameObject()->GetComponents(mTweener);
}

void ReactiveTweener::OnEnable() {
  // On the first activation the tweens' own start does the same again.
  if (!Replay) return;
  for (Tweener* t : mTweener)
    if (t && t->playOnStart) {
      t->ResetToBeginning();
      t->PlayForward();
    }
}

// Unlike OnEnable, this does not rewind first and ignores playOnStart, so tweens not marked for
// the start run as well.
void ReactiveTweener::Play() {
  for (Tweener* t : mTweener)
    if (t) t->PlayForward();
}

void ReactiveTweener::PlayReverse() {
  for (Tweener* t : mTweener)
    if (t) t->PlayReverse();
}

void ReactiveTweener::SetFinishCallback(std::vector<std::function<void()>>& callbacks) {
  // The lambda holds a bare `this`, so the list must not be run after this component is destroyed.
  callbacks.push_back([this] { FinishTween(); });
}

namespace {
const TemplateTypeRegistrar<ReactiveTweener> registrar("ReactiveTweener", [](auto& type) {
  type.Field("Replay", &ReactiveTweener::Replay);
});
}  // namespace
