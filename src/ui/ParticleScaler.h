#pragma once

#include "platform/Component.h"

// Authoring helpers for effects made at another size (no game code calls them).
class ParticleScaler : public Component {
 public:
  float scaleFactor = 1;

  // Particle systems here always follow the scale of their hierarchy, so
  // there is no other scaling mode to switch from; kept so that templates
  // and tools naming it still work.
  void ParticleScalingModeChange();
  // Every particle system's object below gets the local scale (1, 1, 1) x scaleFactor.
  void ParticleScaleChange();
};
