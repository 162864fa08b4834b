#pragma once

#include "platform/Component.h"

// DestroyObject(), called from an animation event, destroys its object
// (deferred to the end of the frame).
class AutoDestroyObject : public Component {
 public:
  void DestroyObject();
};
