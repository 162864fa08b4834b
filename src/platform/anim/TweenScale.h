#pragma once

#include "platform/Math.h"
#include "platform/anim/Tweener.h"

// Scales its object (local scale) from `from` to `to`.
class TweenScale : public Tweener {
 public:
  Vec3 from = Vec3::One();
  Vec3 to = Vec3::One();

 protected:
  void Apply(float value) override;
};
