#include "tools/UnansweredBoxWatch.h"

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "tools/AutoMsgBoxAnswer.h"
#include "ui/UIMsgBox.h"

void UnansweredBoxWatch::Install(Engine& engine) {
  auto self = std::make_shared<UnansweredBoxWatch>();
  engine.AddFrameInput([self, &engine](uint64_t) { self->Feed(engine); });
}

void UnansweredBoxWatch::Feed(Engine& engine) {
  if (m_failed) return;
  const UIMsgBox* box = AutoMsgBoxAnswer::OpenBox();
  const double now = Time::unscaledTimeAsDouble();
  if (!box) {
    m_open = false;
    return;
  }
  if (!m_open || box->info().m_msg != m_text) {
    m_open = true;
    m_text = box->info().m_msg;
    m_since = now;
    return;
  }
  if (now - m_since + 1e-9 < Limit) return;
  m_failed = true;
  engine.FailRun("the message box '" + AutoMsgBoxAnswer::Describe(*box) + "' has waited " + std::to_string(int(Limit)) +
                 " s of game time and nothing answers it: the unattended run stops");
}
