#pragma once

#include "platform/Math.h"
#include "run/Movement.h"
#include "run/RunView.h"

class EnemyActor;

// Lifts an obstacle, mole or pickup from the bottom of the view past its top
// at the map's speed, pulls magnet targets to the player, and removes the
// object once it is three tenths of a screen height above the top edge.
// Update phase, scaled time; only while the actor's body exists and stands
// still (a body pushed by physics is left alone).
class EnemyMovement : public Movement {
 public:
  static constexpr float RemoveAboveView = RunView::LeaveAbove;  // view height
  static constexpr float MagnetPull = 10.0f;      // fraction of the gap per second

  EnemyActor* actor = nullptr;  // observer, on the same object
  Vec3 curPos;                  // position in view coordinates
  float moveSpeed = 2;

  void SetActor(EnemyActor* enemy);

 protected:
  void Update() override;
};
