/*
 * Turns contacts of the attack area into hits, as long as a living, attacking actor is set.
 */
#include "run/PlayerAttackBox.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/Actor.h"
#include "run/EnemyActor.h"

void PlayerAttackBox::OnTriggerStay2D(BoxCollider2D& other) {
  if (!actor || actor->IsDead() || !actor->IsAttack()) return;
  auto* enemy = other.gameObject()->GetComponent<EnemyActor>();
  // The component alone is not enough: its team has to be enemy too.
  if (!enemy || enemy->Team != ActorBase::TeamType::enemy) return;
  enemy->OnAttackHit(actor);
}

namespace {
const TemplateTypeRegistrar<PlayerAttackBox> registrar("PlayerAttackBox");
}  // namespace
