#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// Scales a canvas designed at `referenceResolution` to the output: the
// scale factor blends (logarithmically) between matching the width (0) and
// the height (1).
class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution = {720, 1280};
  float matchWidthOrHeight = 0;

  float ScaleFactor(int screenWidth, int screenHeight) const;
};
