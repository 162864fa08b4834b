#pragma once

#include "platform/Component.h"

// Spins its object about z by 1000 degrees per second of scaled time.
class Rotation2D : public Component {
 protected:
  void Update() override;
};
