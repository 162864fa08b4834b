#include "run/EnemyMovement.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "run/EnemyActor.h"
#include "run/RunView.h"

void EnemyMovement::SetActor(EnemyActor* enemy) {
  actor = enemy;
  baseActor = enemy;
  actorBody = enemy ? enemy->body : nullptr;
  if (!actorBody && enemy) actorBody = enemy->gameObject()->GetComponent<Rigidbody2D>();
}

void EnemyMovement::Update() {
  if (!actor || !actorBody || actorBody->velocity() != Vec2::Zero()) return;
  Vec3 p = transform()->position();
  curPos = RunView::WorldToViewport(p);
  if (curPos.y > RemoveAboveView) {
    actor->RunEventDestroy(actor->InitSlotNumber);
    actor->RunDestroy(true);
    return;
  }
  const RunState* run = BattleManager::CurrentRun();
  Actor* player = run ? run->Player() : nullptr;
  if (actor->IsMagnetTarget() && player) {
    // The share of the gap closed this frame is at most all of it: after a
    // long frame (up to 0.25 s) an unclamped factor would fling the coin past
    // the player, and below about 5 frames per second push it away.
    float share = std::min(1.0f, MagnetPull * Time::deltaTime());
    transform()->SetPosition(Lerp(p, player->transform()->position(), share));
    return;
  }
  float speed = run ? run->TotalSpeed() : 0.0f;
  float rise = BattleManager::meterForSecond * moveSpeed * speed * Time::deltaTime();
  transform()->SetPosition(p + Vec3(0, 1, 0) * rise);
}

namespace {
const TemplateTypeRegistrar<EnemyMovement> registrar("EnemyMovement", [](auto& type) {
  type.Field("moveSpeed", &EnemyMovement::moveSpeed);
});
}  // namespace
