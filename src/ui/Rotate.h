#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// Spins its object about the vertical (y) axis by 100 degrees per second
// of scaled time, as a coin turns. `angle` holds the rotation angles in
// degrees (x, y, z). The view is orthographic and 2D: z is the object's
// rotation, and a turn about y (or x) shows as the width (or height)
// shrinking by its cosine, mirrored past 90 degrees.
class Rotate : public Component {
 public:
  static constexpr float DegreesPerSecond = 100;

  Vec3 angle;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();
  Vec3 m_baseScale = Vec3::One();
};
