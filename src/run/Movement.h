#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class ActorBase;
class Rigidbody2D;

// Base of the simple movers: a direction and the actor it moves, if any.
class Movement : public Component {
 public:
  Vec2 dir;
  ActorBase* baseActor = nullptr;    // observer, on the same object
  Rigidbody2D* actorBody = nullptr;  // observer, on the same object

  bool isMoving() const { return dir.Length() > 0; }
};
