#include "run/BattleObjectMovement.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/BattleManager.h"
#include "run/RunView.h"

void BattleObjectMovement::Set(std::function<void(GameObject*)> cb) {
  worldPos = {0, RunView::ViewportToWorld({0, 0, 0}).y, 0};
  transform()->SetPosition(worldPos);
  cbDelete = std::move(cb);
}

void BattleObjectMovement::Update() {
  curPos = RunView::WorldToViewport(worldPos);
  if (curPos.y > 1 && cbDelete) cbDelete(gameObject());
  BattleManager* battle = BattleManager::Instance();
  worldPos += Vec3(0, 1, 0) * (moveSpeed * battle->MeterForSecond() * battle->TotalSpeed() * Time::deltaTime());
  transform()->SetPosition(worldPos);
}
