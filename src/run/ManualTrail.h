#pragma once

#include <deque>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class LineRenderer;

// A trail drawn by a world-space line through the object's recent
// positions: point 0 is always the object, a new point is added when the
// object has moved `minimumVertexDistance` from the last one, points drift
// by -velocity and vanish after `lifetime` seconds. Update phase, scaled time.
class ManualTrail : public Component {
 public:
  float lifetime = 5;
  float minimumVertexDistance = 0.1f;
  Vec3 velocity;                 // world units per second; the player zeroes it when dying
  LineRenderer* line = nullptr;  // observer, on this object
  std::vector<Vec3> points;      // newest first
  std::deque<float> spawnTimes;  // of points 1.., oldest first

  void AddPoint(Vec3 position);
  void RemovePoint();

 protected:
  void Awake() override;
  void Update() override;
};
