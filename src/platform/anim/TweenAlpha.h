#pragma once

#include <functional>

#include "platform/anim/Tweener.h"

class IAlphaTarget;

// Fades from `from` to `to`: every IAlphaTarget on its object (a sprite, an
// image, a label), and `onAlpha` when set (for targets that are not
// components).
class TweenAlpha : public Tweener {
 public:
  float from = 1;
  float to = 1;
  std::function<void(float alpha)> onAlpha;

 protected:
  void Apply(float value) override;
};
