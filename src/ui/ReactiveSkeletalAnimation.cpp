/*
 * Restarts the animation on activation, and does nothing without the component or its skeleton.
 */
#include "ui/ReactiveSkeletalAnimation.h"

#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"

void ReactiveSkeletalAnimation::OnEnable() {
  auto* skeleton = gameObject()->GetComponent<SkeletonAnimation>();
  if (!skeleton || !skeleton->hasSkeleton()) return;
  // Must precede SetAnimation, since the reset clears the tracks.
  skeleton->ResetToSetupPose();
  skeleton->state().SetAnimation(0, aniName, false);
}
