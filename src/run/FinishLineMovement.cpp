/*
 * Climbs in world space and measures its height in view units each frame, so the two thresholds
 * hold for whatever world height the view covers. Set places the object, stores both callbacks and
 * clears isFinish; Update then tests the position reached last frame before adding this frame's
 * rise.
 */
#include "run/FinishLineMovement.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/BattleManager.h"
#include "run/RunView.h"

void FinishLineMovement::Set(std::function<void(GameObject*)> cb, std::function<void()> cbEnd) {
  worldPos = {0, RunView::ViewportToWorld({0, StartBelowView, 0}).y, 0};
  transform()->SetPosition(worldPos);
  isFinish = false;
  cbDelete = std::move(cb);
  cbFinish = std::move(cbEnd);
}

void FinishLineMovement::Update() {
  curPos = RunView::WorldToViewport(worldPos);
  if (curPos.y > RunView::LeaveAbove) {
    if (cbDelete) cbDelete(gameObject());
  } else if (curPos.y > FinishAtView && !isFinish) {
    // Update keeps running above the threshold, so without this flag cbFinish would be called
    // again every frame.
    isFinish = true;
    if (cbFinish) cbFinish();
  }
  const RunState* run = BattleManager::CurrentRun();
  // Without a run the speed is 0 and the line stands still.
  float speed = run ? run->TotalSpeed() : 0.0f;
  worldPos += Vec3(0, 1, 0) * (BattleManager::meterForSecond * moveSpeed * speed * Time::deltaTime());
  transform()->SetPosition(worldPos);
}

namespace {
const TemplateTypeRegistrar<FinishLineMovement> registrar("FinishLineMovement", [](auto& type) {
  type.Field("moveSpeed", &FinishLineMovement::moveSpeed);
});
}  // namespace
