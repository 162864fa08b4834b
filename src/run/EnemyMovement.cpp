#include "run/EnemyMovement.h"

#include "platform/GameObject.h"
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
    transform()->SetPosition(Lerp(p, player->transform()->position(), MagnetPull * Time::deltaTime()));
    return;
  }
  float speed = run ? run->TotalSpeed() : 0.0f;
  float rise = BattleManager::meterForSecond * moveSpeed * speed * Time::deltaTime();
  transform()->SetPosition(p + Vec3(0, 1, 0) * rise);
}
