/*
 * Runs a repeating timer between OnEnable and OnDisable whose ticks step a label through a list of
 * colours. Each activation looks up the label again and starts over at the first colour; effIndex
 * holds the colour due next.
 */
#include "ui/TextEffect.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/reactive/Reactive.h"
#include "platform/ui/Label.h"

void TextEffect::OnEnable() {
  originText = gameObject()->GetComponent<Label>();
  effIndex = 0;
  m_timer.Dispose();
  m_timer = Reactive::Interval(TickSeconds)
                .Where([this](int64_t) { return enabled(); })
                .Subscribe([this](int64_t) { Tick(); }, [] { Log::Info("OnComplete!"); });
  m_timer.AddTo(this);
}

void TextEffect::OnDisable() {
  // The timer lives only while the object is active.
  m_timer.Dispose();
  if (originText) originText->color = originColor;
}

void TextEffect::Tick() {
  if (effectColor.empty() || !originText) return;
  // The list may have been replaced by a shorter one since the last tick: with index 4 and three
  // colours left, the cycle restarts at 0.
  if (effIndex < 0 || effIndex >= int(effectColor.size())) effIndex = 0;
  originText->color = effectColor[size_t(effIndex)];
  effIndex = (effIndex + 1) % int(effectColor.size());
}

namespace {
const TemplateTypeRegistrar<TextEffect> registrar("TextEffect", [](auto& type) {
  type.Field("originColor", &TextEffect::originColor).Field("effectColor", &TextEffect::effectColor);
});
}  // namespace
