#pragma once

#include "platform/Math.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/physics/TriggerListener.h"
#include "run/Movement.h"

class Actor;

// Lane following of the player (update phase, scaled time) and its body
// contact: an obstacle kills unless the player blinks, has a shield, is
// invincible or a tutorial event holds; a mole costs coins and blinks.
//
//   state clear_up  5 s path, scale (1,1,1) -> (0.7,1.8,0)
//   state victory   2 s path down and out
//   otherwise       at endPos: new path to the lane (dipped by -1.1 while
//                   attacking or invincible); else 0.05 s ease-out along it
class PlayerMovement : public Movement, public TriggerListener {
 public:
  static constexpr float AttackDip = -1.1f;
  static constexpr float LaneRate = 20;  // path fractions per second (0.05 s)
  static constexpr float VictoryRate = 0.5f;
  static constexpr float ClearUpRate = 0.2f;

  Actor* actor = nullptr;  // observer, on the same object
  float posOffsetY = 0;
  Vec3 startPos, endPos;
  float animatedDeltaTime = 0;
  bool isMove = false;
  AnimationCurve moveCurved = AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});

  void SetActor(Actor* a);
  // Starts following the current lane.
  void InitPath();
  void UpdatePath(Vec3 targetPos);
  void ResetPosOffset() { posOffsetY = 0; }
  void SetClearEventPosition();
  // A path to `target` from where the actor is, progress reset.
  void StartPath(Vec3 target);

  void OnTriggerEnter2D(BoxCollider2D& other) override;

 protected:
  void Update() override;
};
