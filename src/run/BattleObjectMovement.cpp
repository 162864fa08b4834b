/*
 * Carries an object straight up at a pace tied to the run's total speed. Set puts it at x 0 on the
 * lower view edge and stores the callback; Update tests the position reached so far and then
 * advances it. Without a current run the speed is 0 and the object stands still.
 */
#include "run/BattleObjectMovement.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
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
  const RunState* run = BattleManager::CurrentRun();
  float speed = run ? run->TotalSpeed() : 0.0f;
  worldPos += Vec3(0, 1, 0) * (moveSpeed * BattleManager::meterForSecond * speed * Time::deltaTime());
  transform()->SetPosition(worldPos);
}

namespace {
const TemplateTypeRegistrar<BattleObjectMovement> registrar("BattleObjectMovement", [](auto& type) {
  type.Field("moveSpeed", &BattleObjectMovement::moveSpeed);
});
}  // namespace
