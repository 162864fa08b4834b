#pragma once

#include "platform/Component.h"
#include "platform/physics/TriggerListener.h"

class Actor;

// The attack area on the player's "body" child: while the player attacks or
// dashes, every physics step an enemy inside it is hit (EnemyActor::OnAttackHit).
class PlayerAttackBox : public Component, public TriggerListener {
 public:
  Actor* actor = nullptr;  // observer: the player owns this child

  void SetActor(Actor* a) { actor = a; }
  void OnTriggerStay2D(BoxCollider2D& other) override;
};
