#pragma once

#include <functional>
#include <vector>

#include "platform/TemplateRegistry.h"
#include "platform/ui/Selectable.h"

// A pressable control. A click (press and release over it, no drag) runs
// the template's bound handler, then the listeners added in code, in order.
class Button : public Selectable {
 public:
  BoundHandler onClickHandler;
  void AddListener(std::function<void()> fn) { m_listeners.push_back(std::move(fn)); }
  void RemoveAllListeners() { m_listeners.clear(); }
  // What a click does; also for scripted presses.
  void Press();

  void OnPointerClick(const PointerEvent& e) override;

 private:
  std::vector<std::function<void()>> m_listeners;
};
