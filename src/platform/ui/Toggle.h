#pragma once

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

// An on/off control. `graphic` (a check mark or knob object) is shown while
// on. In a group, turning one on turns the others off; a click on the one
// that is on leaves it on unless the group allows none.
class Toggle : public Selectable {
 public:
  GameObject* graphic = nullptr;
  GameObject* offGraphic = nullptr;
  ToggleGroup* group = nullptr;
  BoundHandler onValueChangedHandler;

  bool isOn() const { return m_isOn; }
  // Notifies the handler and listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddListener(std::function<void(bool)> fn) { m_listeners.push_back(std::move(fn)); }

  void OnPointerClick(const PointerEvent& e) override;

  // Template initial value.
  bool startOn = false;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool m_isOn = false;
  std::vector<std::function<void(bool)>> m_listeners;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyOn(Toggle* toggle);
  void Register(Toggle* t);
  void Unregister(Toggle* t);

 private:
  std::vector<Ref<Toggle>> m_toggles;
};
