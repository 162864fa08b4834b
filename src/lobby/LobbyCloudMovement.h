#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;

// Clouds drifting right to left across the lobby's sky, each on its own
// period. Positions are local, in design pixels (the clouds' parent scales
// them into the world): a cloud travels from x = 500 to x = -500, then starts
// again at 500. On enable each cloud continues from where it stands, so a
// cloud placed mid-sky is already part-way through its trip. Scaled time.
class LobbyCloudMovement : public Component {
 public:
  static constexpr float StartX = 500;
  static constexpr float EndX = -500;

  std::vector<GameObject*> cloudObj;              // observed children
  std::vector<float> duration = {25.0f, 20.0f};  // seconds per trip, by cloud

  // Time into the trip that a cloud standing at `x` has already travelled.
  static float ElapsedAt(float x, float duration) { return duration * (StartX - x) / (StartX - EndX); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Trip {
    Vec3 start;
    Vec3 end;
    float elapsed = 0;
  };
  std::vector<Trip> m_trips;
};
