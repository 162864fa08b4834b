#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Toggle;

// Tints a toggle by its state: on a change (and on Refresh) the toggle's
// normal and highlighted colours become `selectedColor` when on,
// `normalColor` when off.
class UIToggleExtension : public Component {
 public:
  Toggle* toggle = nullptr;  // the toggle on the same object
  Color selectedColor = {0.5f, 0.5f, 0.5f, 1};
  Color normalColor = Color::White();

  Color SelectedColor() const { return selectedColor; }
  Color NormalColor() const { return normalColor; }
  void Refresh();

 protected:
  void Start() override;

 private:
  void OnValueChanged(bool isOn);
};
