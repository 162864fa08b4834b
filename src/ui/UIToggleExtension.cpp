/*
 * Tints a toggle to match its state. Start finds the toggle and subscribes, and both the listener
 * and Refresh end in OnValueChanged, which writes the colours.
 */
#include "ui/UIToggleExtension.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Toggle.h"

void UIToggleExtension::Start() {
  if (!toggle) toggle = gameObject()->GetComponent<Toggle>();
  if (!toggle) return;
  // The listener checks this Ref at each change, so a call that comes when Get() yields null does
  // nothing. Start itself applies no tint.
  Ref<UIToggleExtension> self = this;
  toggle->AddListener([self](bool on) {
    if (UIToggleExtension* e = self.Get()) e->OnValueChanged(on);
  });
}

void UIToggleExtension::Refresh() {
  if (toggle) OnValueChanged(toggle->isOn());
}

void UIToggleExtension::OnValueChanged(bool isOn) {
  if (!toggle) return;
  Color chosen = isOn ? selectedColor : normalColor;
  toggle->colors.normalColor = chosen;
  toggle->colors.highlightedColor = chosen;
  toggle->RefreshState();
}

namespace {
const TemplateTypeRegistrar<UIToggleExtension> registrar("UIToggleExtension", [](auto& type) {
  type.Field("selectedColor", &UIToggleExtension::selectedColor)
      .Field("normalColor", &UIToggleExtension::normalColor)
      .Handler("Refresh", &UIToggleExtension::Refresh);
});
}  // namespace
