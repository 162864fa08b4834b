#pragma once

#include "platform/Component.h"

// Before its first frame: the canvas scaler on its object matches the width
// on screens taller than the design, the height otherwise.
class CanvasResizer : public Component {
 protected:
  void Start() override;
};
