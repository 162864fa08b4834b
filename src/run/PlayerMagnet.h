#pragma once

#include "platform/Component.h"
#include "platform/physics/TriggerListener.h"

class Actor;

// The magnet area on the player's "magnet" child: while the magnet is on,
// pickups inside it become magnet targets (EnemyMovement pulls them in).
class PlayerMagnet : public Component, public TriggerListener {
 public:
  Actor* actor = nullptr;  // observer: the player owns this child

  void SetActor(Actor* a) { actor = a; }
  void OnTriggerStay2D(BoxCollider2D& other) override;
};
