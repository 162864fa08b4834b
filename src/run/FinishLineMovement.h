#pragma once

#include <functional>

#include "platform/Math.h"
#include "run/Movement.h"

class GameObject;

// Brings the finish line up from below the view at the map's speed: when it
// passes 0.4 of the view height the stage is cleared (once), and once it
// has left the top of the screen it asks to be removed. Update phase,
// scaled time.
class FinishLineMovement : public Movement {
 public:
  static constexpr float StartBelowView = -0.8f;  // view height
  static constexpr float FinishAtView = 0.4f;

  Vec3 curPos;  // view coordinates
  float moveSpeed = 2;
  Vec3 worldPos;
  std::function<void(GameObject*)> cbDelete;
  std::function<void()> cbFinish;
  bool isFinish = false;

  void Set(std::function<void(GameObject*)> cb, std::function<void()> cbEnd);

 protected:
  void Update() override;
};
