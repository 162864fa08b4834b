#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"

// A skeletal animation on a scene object: a Skeleton (pose, skin) and its
// AnimationState (tracks). Every frame (update phase, scaled time unless
// `ignoreTimeScale`) the tracks advance and the pose is recomputed from the
// setup pose. Drawing is separate: a renderer reads DrawItems() (skeleton
// space mapped through this object's transform) and draws each attachment's
// image.
class SkeletonAnimation : public Component {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  bool ignoreTimeScale = false;

  // Replaces the skeleton; false (logged with the source and key path)
  // keeps the previous one.
  bool Load(const std::string& jsonText, const std::string& source);
  void SetData(std::shared_ptr<const SkeletonData> data);
  bool hasSkeleton() const { return m_skeleton != nullptr; }
  // Whether every animation playing loops (and one does): motion that never
  // ends by itself, which a screen at rest does not advance.
  bool LoopsOnly() const;

  // Valid once data is set.
  Skeleton& skeleton() { return *m_skeleton; }
  AnimationState& state() { return *m_state; }
  // Seconds of the named animation; 0 when unknown or without data.
  float AnimationDuration(const std::string& name) const;

  // Setup pose, tracks cleared.
  void ResetToSetupPose();
  // Advances by `deltaTime` seconds and recomputes the pose (called every frame).
  void Advance(float deltaTime);

  struct DrawItem {
    const SkeletonAttachment* attachment = nullptr;
    Transform::Affine world;  // the attachment's unit square to world space
  };
  // Visible attachments back to front, as of the last Advance.
  void CollectDrawItems(std::vector<DrawItem>& out) const;

 protected:
  void Update() override;

 private:
  std::shared_ptr<const SkeletonData> m_data;
  std::unique_ptr<Skeleton> m_skeleton;
  std::unique_ptr<AnimationState> m_state;
};
