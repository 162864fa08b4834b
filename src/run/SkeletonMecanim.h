#pragma once

#include <memory>
#include <string>

#include "platform/anim/SkeletonAnimation.h"

class AnimatorController;
class SkeletonData;

// A skeletal animation that object templates can name: the skeleton data
// and the state machine come from resource files, read once per path and
// shared by every instance.
//
//   { "type": "SkeletonMecanim", "skeletonData": "Char/Costume/quibster.skeleton",
//     "skin": "default", "animation": "idle", "loop": true }
//
// An Animator on the same object drives the animations; without one,
// "animation" plays on track 0. A missing or bad file is logged with its
// path and leaves the object without a skeleton.
class SkeletonMecanim : public SkeletonAnimation {
 public:
  std::string animationName;
  bool loop = true;

  void SetSkeletonDataFile(std::string path);
  void SetInitialSkin(std::string skin);

  // Shared, parsed files by resource path (with extension); nullptr, logged
  // once, when missing or invalid.
  static std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path);
  static std::shared_ptr<const AnimatorController> LoadController(const std::string& path);

 protected:
  void Start() override;
};
