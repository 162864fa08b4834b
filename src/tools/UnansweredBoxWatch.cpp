#include "tools/UnansweredBoxWatch.h"

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "tools/AutoMsgBoxAnswer.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupManager.h"

void UnansweredBoxWatch::Install(Engine& engine) {
  auto self = std::make_shared<UnansweredBoxWatch>();
  engine.AddFrameInput([self, &engine](uint64_t) { self->Feed(engine); });
}

namespace {
// The box up that waits for the player: its identity (another box starts a
// new wait) and its name for the error line; empty when none is up.
struct Waiting {
  std::string key, name;
};

Waiting WaitingBox() {
  if (const UIMsgBox* box = AutoMsgBoxAnswer::OpenBox())
    return {"msg:" + box->info().m_msg, "the message box '" + AutoMsgBoxAnswer::Describe(*box) + "'"};
  // The run's result waits for its OK; a --script that never taps it would
  // keep a --stage run open for ever.
  UIPopupManager* popups = UIPopupManager::Instance();
  if (popups->IsShow(PopupType::BattleResult)) {
    const UIPopup* result = popups->GetPopup(PopupType::BattleResult);
    const GameObject* obj = result ? result->gameObject() : nullptr;
    if (obj && obj->activeInHierarchy() && !obj->isDestroying()) return {"result", "the result box"};
  }
  return {};
}
}  // namespace

void UnansweredBoxWatch::Feed(Engine& engine) {
  if (m_failed) return;
  const Waiting box = WaitingBox();
  const double now = Time::unscaledTimeAsDouble();
  if (box.key.empty()) {
    m_open = false;
    return;
  }
  if (!m_open || box.key != m_text) {
    m_open = true;
    m_text = box.key;
    m_since = now;
    return;
  }
  if (now - m_since + 1e-9 < Limit) return;
  m_failed = true;
  engine.FailRun(box.name + " has waited " + std::to_string(int(Limit)) +
                 " s of game time and nothing answers it: the unattended run stops");
}
