/*
 * Shows a paid amount as a label that pops, rises and fades, then goes back to the instance pool.
 * Set fills in the text and icon, while OnEnable starts the animation, stopping a pass still
 * running so that two never move the same label.
 */
#include "lobby/LuckboxLabel.h"

#include <algorithm>

#include "core/SB.h"
#include "data/itemRow.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "resources/InstanceManager.h"
#include "ui/GlobalUtils.h"
#include "ui/StateToggle.h"

void LuckboxLabel::Set(const itemRow& item) {
  if (labelCount) labelCount->SetText(SB::Str("+", item.value1));
  if (toggle) toggle->Set(std::max(0, GlobalUtils::GetTokenIndexByText(item.type)));
}

// Two straight ramps of 0.18 s each: 0.09 s gives 0.775, 0.18 s gives 1.15, 0.27 s gives 1.075,
// and from 0.36 s on it stays at 1.
float LuckboxLabel::PopScale(float seconds) {
  if (seconds < PopSeconds) return 0.4f + 0.75f * (seconds / PopSeconds);
  return 1.15f - 0.15f * std::min(1.0f, (seconds - PopSeconds) / PopSeconds);
}

void LuckboxLabel::OnEnable() {
  m_task.Stop();
  m_task = StartTask(coShow());
}

Task LuckboxLabel::coShow() {
  // The pass starts from wherever the lobby placed the label this frame.
  co_await NextFrame{};
  Transform* t = transform();
  const Vec3 start = t->localPosition();
  float elapsed = 0;
  while (elapsed < lifetime) {
    const float k = elapsed / lifetime;
    t->SetLocalScale(Vec3{1, 1, 1} * PopScale(elapsed));
    t->SetLocalPosition({start.x, start.y + rise * k, start.z});
    if (group) group->alpha = std::clamp((lifetime - elapsed) / FadeSeconds, 0.0f, 1.0f);
    co_await NextFrame{};
    elapsed += Time::deltaTime();
  }
  // Undone before the return, so a reused label does not start out risen and faded.
  t->SetLocalScale({1, 1, 1});
  t->SetLocalPosition(start);
  if (group) group->alpha = 1;
  // Cleared before OnEnd, so the handle no longer refers to this pass once the pool has the label.
  m_task = {};
  OnEnd();
}

void LuckboxLabel::OnEnd() { InstanceManager::Instance()->Return(gameObject()); }

namespace {
const TemplateTypeRegistrar<LuckboxLabel> registrar("LuckboxLabel", [](auto& type) {
  type.Field("labelCount", &LuckboxLabel::labelCount)
      .Field("toggle", &LuckboxLabel::toggle)
      .Field("group", &LuckboxLabel::group)
      .Field("lifetime", &LuckboxLabel::lifetime)
      .Field("rise", &LuckboxLabel::rise)
      .Handler("OnEnd", &LuckboxLabel::OnEnd);
});
}  // namespace
