#pragma once

#include "platform/Component.h"

// Before its first frame: the sprite renderer on its object is sized to the
// whole screen in world units (UIMainRoot::FullScreenPosition).
class SpriteResizer : public Component {
 protected:
  void Start() override;
};
