/*
 * Marks pickups touching the magnet area as targets while a living actor's magnet is on.
 */
#include "run/PlayerMagnet.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/Actor.h"
#include "run/EnemyActor.h"

void PlayerMagnet::OnTriggerStay2D(BoxCollider2D& other) {
  if (!actor || actor->IsDead() || !actor->IsMagnet()) return;
  auto* enemy = other.gameObject()->GetComponent<EnemyActor>();
  if (!enemy || enemy->Team != ActorBase::TeamType::enemy || !enemy->IsGoods()) return;
  // Only sets the mark; leaving the area does not clear it here.
  enemy->SetMagnetTarget(true);
}

namespace {
const TemplateTypeRegistrar<PlayerMagnet> registrar("PlayerMagnet");
}  // namespace
