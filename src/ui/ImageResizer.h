#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// Before its first frame: its rectangle grows to cover the whole screen
// (720 wide and taller on tall screens, 1280 high and wider on wide ones).
class ImageResizer : public Component {
 public:
  static Vec2 CoverSize(int screenWidth, int screenHeight);

 protected:
  void Start() override;
};
