#pragma once

#include "platform/Component.h"

class RectTransform;

// Keeps a world object under an interface element: every frame it is placed
// at the world point below the element's centre, at z = 10. Update phase.
class TrailUI : public Component {
 public:
  static constexpr float Depth = 10;

  RectTransform* targetUI = nullptr;  // observer

 protected:
  void Update() override;
};
