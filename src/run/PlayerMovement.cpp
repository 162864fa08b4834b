/*
 * Moves the player along a straight path from startPos to endPos, with the progress in
 * animatedDeltaTime shaped by moveCurved, and decides what a body contact costs. SetActor and
 * InitPath have to come first, since Update waits for both. The actor's state picks the rate, and
 * a finished lane path is followed by a new one, so a changed lane is picked up there.
 */
#include "run/PlayerMovement.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "run/BattleView.h"
#include "run/EnemyActor.h"
#include "ui/ScreenManager.h"

void PlayerMovement::SetActor(Actor* a) {
  actor = a;
  baseActor = a;
  actorBody = a ? a->body : nullptr;
}

void PlayerMovement::StartPath(Vec3 target) {
  startPos = transform()->position();
  endPos = target;
  animatedDeltaTime = 0;
}

void PlayerMovement::InitPath() {
  isMove = true;
  int lane = actor ? actor->CurrentLane() : 1;
  StartPath(BattleManager::GetLanePos(lane));
}

// Leaves animatedDeltaTime alone, unlike StartPath, so the new path is evaluated from the progress
// already reached.
void PlayerMovement::UpdatePath(Vec3 targetPos) {
  startPos = transform()->position();
  endPos = targetPos;
}

void PlayerMovement::SetClearEventPosition() { StartPath({0, 16, 0}); }

void PlayerMovement::Update() {
  if (!isMove || !actor) return;
  float dt = Time::deltaTime();
  Actor::ActionState state = actor->State();
  if (state == Actor::ActionState::clear_up) {
    animatedDeltaTime += ClearUpRate * dt;
    float c = moveCurved.Evaluate(animatedDeltaTime);
    transform()->SetPosition(Lerp(startPos, endPos, c));
    transform()->SetLocalScale(Lerp(Vec3(1, 1, 1), Vec3(0.7f, 1.8f, 0), c));
    return;
  }
  if (state == Actor::ActionState::victory) {
    animatedDeltaTime += VictoryRate * dt;
    transform()->SetPosition(Lerp(startPos, endPos, moveCurved.Evaluate(animatedDeltaTime)));
    return;
  }
  // The dip stays in posOffsetY after the state ends, until ResetPosOffset clears it.
  if (state == Actor::ActionState::attack || state == Actor::ActionState::invincible) posOffsetY = AttackDip;
  Vec3 p = transform()->position();
  if ((p - endPos).Length() < 1e-5f) {
    Vec3 lane = BattleManager::GetLanePos(actor->CurrentLane());
    startPos = p;
    endPos = {lane.x, lane.y + posOffsetY, lane.z};
    animatedDeltaTime = 0;
    return;
  }
  // At 60 frames a second each step adds 20 / 60, about 0.33.
  animatedDeltaTime += LaneRate * dt;
  transform()->SetPosition(Lerp(startPos, endPos, moveCurved.Evaluate(animatedDeltaTime)));
}

void PlayerMovement::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!actor) return;
  auto* enemy = other.gameObject()->GetComponent<EnemyActor>();
  if (!enemy || enemy->Team != ActorBase::TeamType::enemy || enemy->State() != EnemyActor::EnemyState::alive) return;
  // Read before OnDamaged gets the contact, so the mole branch uses the value from before the hit.
  bool isMole = enemy->IsEvent();
  if (!enemy->OnDamaged(actor)) return;
  if (actor->IsDead()) return;
  if (actor->IsShield()) {
    BattleView* view = ScreenManager::IsInstanceExists() ? ScreenManager::Instance()->Get<BattleView>() : nullptr;
    if (view)
      view->SetItemEffect(ActorBase::ObjectType::shield, false, true);
    else
      actor->SetShield(false, true);  // no screen to time the shield: the actor ends it itself
  } else if (isMole) {
    actor->SetBeatByMole(true);
  }
  const RunState* run = BattleManager::CurrentRun();
  bool tutorialHolds = run && run->TutorialEventType >= 1 && run->TutorialEventType <= 4;
  // The shield and mole branches also reach this test, so surviving them depends on IsBlink()
  // being true by now.
  if (!actor->IsBlink() && !tutorialHolds) actor->SetState(Actor::ActionState::dead);
}
