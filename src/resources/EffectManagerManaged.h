#pragma once

#include <optional>

#include "platform/Component.h"

// Timed self-return of a pooled effect. Before its first frame it works out
// how long the effect lasts: `ForcedLength` when above 0, else the longest
// of the particle systems below it (duration + upper start delay + upper
// start lifetime) and the animations below it (the clip or skeletal
// animation an animator starts with, the animation on a skeleton's track 0;
// inactive ones included), else 10 seconds unless it loops. Each frame (scaled time) it
// returns the effect to the pool once that time has passed since it became
// active, or earlier when `AutoDestroyTime` runs out.
class EffectManagerManaged : public Component {
 public:
  static constexpr float DefaultLength = 10;

  float ForcedLength = -1;
  std::optional<float> AutoDestroyTime;
  bool IsLoop = false;
  std::optional<float> length;
  float startTime = 0;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
};
