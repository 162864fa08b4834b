#pragma once

#include "platform/Math.h"
#include "platform/anim/Tweener.h"

// Moves its object from `from` to `to`: local position, or world position
// with `worldSpace`.
class TweenPosition : public Tweener {
 public:
  Vec3 from;
  Vec3 to;
  bool worldSpace = false;

 protected:
  void Apply(float value) override;
};
