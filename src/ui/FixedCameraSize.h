#pragma once

#include "platform/Component.h"

class Camera;

// Before its first frame: the camera on its object keeps the design's
// width in view: orthographic size 6.4 (1280 x 0.5 / 100), times r / ref
// on screens taller than 9:16.
class FixedCameraSize : public Component {
 public:
  Camera* cam = nullptr;  // taken from the same object

 protected:
  void Start() override;
};
