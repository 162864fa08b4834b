#pragma once

#include <functional>

#include "run/ActorBase.h"

// An obstacle, mole or pickup rising towards the player, as far as its
// movement uses it: whether the magnet pulls it, and how it leaves play.
class EnemyActor : public ActorBase {
 public:
  enum class EnemyState { alive = 0, dead = 1 };

  EnemyState state = EnemyState::alive;
  bool isMagnetTarget = false;
  // Report when the object leaves the screen: (object type, lane).
  std::function<void(ObjectType, int)> callback_destroy;

  EnemyState State() const { return state; }
  bool IsGoods() const { return int(objType) < 10; }
  bool IsMagnetTarget() const { return isMagnetTarget; }
  void SetMagnetTarget(bool value) { isMagnetTarget = value; }

  void RunEventDestroy(int slotNumber);
  // Takes the object out of play; with `isDestroy` also destroys its object
  // (deferred to the end of the frame).
  void RunDestroy(bool isDestroy);
};
