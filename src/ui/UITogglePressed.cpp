/*
 * Compares the toggle with its state one frame earlier and fires the trigger on off-to-on.
 */
#include "ui/UITogglePressed.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Toggle.h"

void UITogglePressed::Start() {
  toggle = gameObject()->GetComponent<Toggle>();
  animator = gameObject()->GetComponent<Animator>();
  // Seeded from the current state, so a toggle that starts on does not fire.
  m_wasOn = toggle && toggle->isOn();
}

void UITogglePressed::Update() {
  if (!toggle) return;
  bool on = toggle->isOn();
  if (on && !m_wasOn && animator) animator->SetTrigger(Trigger);
  m_wasOn = on;
}

namespace {
const TemplateTypeRegistrar<UITogglePressed> registrar("UITogglePressed");
}  // namespace
