/*
 * Restarts a skeletal animation from a clean pose on every activation, and does nothing when the
 * component or its skeleton is absent.
 */
#include "ui/ReactiveSkeletalAnimation.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/SkeletonAnimation.h"

void ReactiveSkeletalAnimation::OnEnable() {
  auto* skeleton = gameObject()->GetComponent<SkeletonAnimation>();
  if (!skeleton || !skeleton->hasSkeleton()) return;
  // Reset first, so that bones the new animation does not key keep nothing from an earlier one.
  skeleton->ResetToSetupPose();
  skeleton->state().SetAnimation(0, aniName, false);
}

namespace {
const TemplateTypeRegistrar<ReactiveSkeletalAnimation> registrar("ReactiveSkeletalAnimation", [](auto& type) {
  type.Field("aniName", &ReactiveSkeletalAnimation::aniName);
});
}  // namespace
