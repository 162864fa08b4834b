/*
 * Keeps an on/off state, shows the matching graphic and reports changes. A click goes through
 * SetIsOn, which stores the state, lets the group switch its other toggles off, then tells the
 * handler and the listeners. Awake joins the group, so NotifyOn reaches a toggle only after that.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/SelectableTemplateFields.h"

void Toggle::Awake() {
  Selectable::Awake();
  // The start value is copied without a notification; OnEnable then draws it.
  m_isOn = startOn;
  if (group) group->Register(this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetActive(m_isOn);
  if (offGraphic) offGraphic->SetActive(!m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  m_isOn = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // An unchanged value ends here, so setting the same state twice notifies once.
  if (m_isOn == on) return;
  m_isOn = on;
  ShowGraphic();
  // Runs after m_isOn is set. The others get SetIsOn(false), which never calls NotifyOn, so the
  // calls end there, and their off notifications precede this on.
  if (on && group) group->NotifyOn(this);
  onValueChangedHandler.Invoke(gameObject(), on);
  // Iterates a copy because a listener may call AddListener, which could reallocate the vector.
  auto listeners = m_listeners;
  for (auto& fn : listeners)
    if (fn) fn(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!interactable() || !isActiveAndEnabled()) return;
  if (m_isOn && group && !group->allowSwitchOff) return;
  SetIsOn(!m_isOn);
}

void ToggleGroup::Register(Toggle* t) {
  std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(t)) == m_toggles.end()) m_toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(m_toggles, Ref<Toggle>(t)); }

void ToggleGroup::NotifyOn(Toggle* toggle) {
  auto toggles = m_toggles;
  for (const auto& r : toggles)
    if (Toggle* t = r.Get(); t && t != toggle && t->isOn()) t->SetIsOn(false);
}

namespace {
const TemplateTypeRegistrar<Toggle> toggleRegistrar("Toggle", [](auto& type) {
  SelectableFields(type);
  type.Field("isOn", &Toggle::startOn)
      .Field("graphic", &Toggle::graphic)
      .Field("offGraphic", &Toggle::offGraphic)
      .Field("group", &Toggle::group)
      .HandlerSlot("onValueChanged", "arg", &Toggle::onValueChangedHandler);
});
const TemplateTypeRegistrar<ToggleGroup> toggleGroupRegistrar(
    "ToggleGroup", [](auto& type) { type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); });
}  // namespace
