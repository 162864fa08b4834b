/*
 * Start subscribes to the toggle, and each change rewrites its colours. Start itself applies none,
 * so the toggle keeps its own colours until a change or Refresh.
 */
#include "ui/UIToggleExtension.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Toggle.h"

void UIToggleExtension::Start() {
  if (!toggle) toggle = gameObject()->GetComponent<Toggle>();
  if (!toggle) return;
  // The toggle keeps the listener, which may outlive this component; the Ref then reads null.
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
