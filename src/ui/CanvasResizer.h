#pragma once

#include "platform/Component.h"

// Before its first frame: the canvas scaler on its object matches the width
// on screens taller than the design, the height otherwise.
class CanvasResizer : public Component {
 public:
  // The scaler's matchWidthOrHeight for an output of that size: 0 (width)
  // when it is taller than 9:16, else 1 (height).
  static float MatchFor(int width, int height);

 protected:
  void Start() override;
};
