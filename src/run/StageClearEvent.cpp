/*
 * Starts the object's movement and a timed task together, and reports the end through a stored
 * callback.
 */
#include "run/StageClearEvent.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "run/MovementGenerator.h"

void StageClearEvent::Play(std::function<void()> cb) {
  if (auto* movement = gameObject()->GetComponent<MovementGenerator>()) movement->Play(Vec3::Zero(), 1, nullptr, false);
  // Stored before the task starts, because the task reads it after its wait.
  cbEnd = std::move(cb);
  StartTask(coPlay());
}

Task StageClearEvent::coPlay() {
  co_await WaitSeconds{Duration};
  if (cbEnd) cbEnd();
}

namespace {
const TemplateTypeRegistrar<StageClearEvent> registrar("StageClearEvent");
}  // namespace
