#include "ui/Counter.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"
#include "ui/ReactiveTweener.h"

void Counter::Start() {
  if (!reactiveTweener) reactiveTweener = gameObject()->GetComponentInChildren<ReactiveTweener>(true);
}

void Counter::Set(std::function<void()> cb) {
  gameObject()->SetActive(true);
  cbEnd = std::move(cb);
  // Set may come before the first frame: look the tweener up now as well.
  if (!reactiveTweener) reactiveTweener = gameObject()->GetComponentInChildren<ReactiveTweener>(true);
  StopTask(m_count);
  m_count = StartTask(coCount());
}

void Counter::Off() { gameObject()->SetActive(false); }

Task Counter::coCount() {
  for (int n = From; n >= 1; --n) {
    if (labelText) labelText->SetText(std::to_string(n));
    if (reactiveTweener) reactiveTweener->Play();
    co_await WaitSeconds{1};
  }
  // The callback may hide or reuse this counter: take it first.
  auto cb = cbEnd;
  if (cb) cb();
}

namespace {
const TemplateTypeRegistrar<Counter> registrar("Counter", [](auto& type) {
  type.Field("reactiveTweener", &Counter::reactiveTweener)
      .Field("labelText", &Counter::labelText)
      .Handler("Off", &Counter::Off);
});
}  // namespace
