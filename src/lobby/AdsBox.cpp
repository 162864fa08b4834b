/*
 * Gives a pooled box its tap callback and starts its flight; a tap or the end of the flight hands
 * it back to the pool.
 */
#include "lobby/AdsBox.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "resources/InstanceManager.h"
#include "run/MovementGenerator.h"

void AdsBox::Set(Callback cb, int type, Vec3 startpos) {
  m_cb = std::move(cb);
  m_type = type;
  if (auto* movement = gameObject()->GetComponent<MovementGenerator>()) {
    movement->SetEndCallback([](GameObject* box) { InstanceManager::Instance()->Return(box); });
    movement->Play(startpos, 1, nullptr, false);
  }
}

void AdsBox::OnTouch() {
  // Taken first: the callback may open a popup that asks for another box.
  Callback cb = std::move(m_cb);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  m_cb = nullptr;
  GameObject* box = gameObject();
  InstanceManager::Instance()->Return(box);
  // The box has already been returned to the pool when the callback receives it.
  if (cb) cb(m_type, box);
}

void AdsBox::EndFlight() {
  m_cb = nullptr;
  if (auto* movement = gameObject()->GetComponent<MovementGenerator>()) movement->Stop();
  InstanceManager::Instance()->Return(gameObject());
}

namespace {
const TemplateTypeRegistrar<AdsBox> registrar("AdsBox");
}  // namespace
