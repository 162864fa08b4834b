/*
 * Turns a click or a scripted press into calls of the bound handler and then the listeners,
 * provided the button is interactable and active at that moment.
 */
#include "platform/ui/Button.h"

#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/SelectableTemplateFields.h"

void Button::Press() {
  if (!interactable() || !isActiveAndEnabled()) return;
  onClickHandler.Invoke(gameObject());
  // A copy: a listener may add or clear listeners.
  auto listeners = m_listeners;
  // Changes to the list made by a listener count from the next press.
  for (auto& fn : listeners)
    if (fn) fn();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

namespace {
const TemplateTypeRegistrar<Button> registrar("Button", [](auto& type) {
  SelectableFields(type);
  type.HandlerSlot("onClick", "arg", &Button::onClickHandler);
});
}  // namespace
