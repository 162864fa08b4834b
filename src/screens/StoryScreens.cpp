/*
 * Stateless helpers that choose a language group, find a skeletal animation and replay it from the
 * start.
 */
#include "screens/StoryScreens.h"

#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"

int StoryScreens::LanguageGroup() { return LocalString::CurrentLanguage() == LocalString::Language::ko ? 1 : 0; }

SkeletonAnimation* StoryScreens::FindAnimation(GameObject* obj) {
  return obj ? obj->GetComponentInChildren<SkeletonAnimation>(/*includeInactive=*/true) : nullptr;
}

void StoryScreens::Restart(SkeletonAnimation* animation, const std::string& name) {
  if (!animation || !animation->hasSkeleton()) return;
  // Reset first, so parts the new animation doesn't move don't keep the old pose.
  animation->ResetToSetupPose();
  animation->state().SetAnimation(0, name, false);
}
