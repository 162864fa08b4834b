/*
 * Shows a distance as text and carries it upward at a pace tied to the run's total speed. Set
 * places it at x 0 on the lower view edge; Update checks the position before moving it and, past
 * the upper limit, calls back instead of moving.
 */
#include "run/DistanceLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/TextRenderer.h"
#include "run/BattleManager.h"
#include "run/RunView.h"

void DistanceLabel::Set(int distance, std::function<void(GameObject*)> cb) {
  worldPos = {0, RunView::ViewportToWorld({0, 0, 0}).y, 0};
  transform()->SetPosition(worldPos);
  if (labelDistance) labelDistance->SetText(std::to_string(distance) + "m");
  cbDelete = std::move(cb);
}

void DistanceLabel::Update() {
  curPos = RunView::WorldToViewport(worldPos);
  if (curPos.y > RunView::LeaveAbove && cbDelete) {
    // Called through a copy, because the removal may replace or destroy the member while it is
    // still running.
    auto cb = cbDelete;
    cb(gameObject());
    return;
  }
  const RunState* run = BattleManager::CurrentRun();
  float speed = run ? run->TotalSpeed() : 0.0f;
  worldPos += Vec3(0, 1, 0) * (moveSpeed * BattleManager::meterForSecond * speed * Time::deltaTime());
  transform()->SetPosition(worldPos);
}

namespace {
const TemplateTypeRegistrar<DistanceLabel> registrar("DistanceLabel", [](auto& type) {
  type.Field("labelDistance", &DistanceLabel::labelDistance).Field("moveSpeed", &DistanceLabel::moveSpeed);
});
}  // namespace
