#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class ParticleSystem;

// Plays the particle systems below it in real time, so that they keep
// moving while the game is paused (time scale 0) or slowed.
class UnscaledParticleAnimator : public Component {
 public:
  // Every particle system among its children, taken when it is created.
  std::vector<Ref<ParticleSystem>> particles;
  float lastTime = 0;  // unscaled seconds

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
