#include "run/PlayerMovement.h"

void PlayerMovement::SetActor(Actor* a) { actor = a; }
void PlayerMovement::InitPath() { isMove = true; }
void PlayerMovement::UpdatePath(Vec3 targetPos) { endPos = targetPos; }
void PlayerMovement::SetClearEventPosition() {}
void PlayerMovement::StartPath(Vec3 target) { endPos = target; }
void PlayerMovement::OnTriggerEnter2D(BoxCollider2D&) {}
void PlayerMovement::Update() {}
