#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class GameObject;
class Label;
class Renderer;
class ReactiveTweener;

// The blink countdown ("UI/Prefab/BlinkObject"): "READY 3", "2", "1", one
// second each (scaled time), while the visual's renderers flicker every
// 50 ms (with reduced motion they stay shown: the countdown alone tells the
// protected time); then it hides, disables itself and calls back. Observes the
// visual's renderers through Ref handles (the visual is pooled).
class BlinkObject : public Component {
 public:
  static constexpr float FlickerSeconds = 0.05f;
  static constexpr int CountFrom = 3;
  // The countdown sits under the character's feet (world units from its
  // position): above, it would cover the face or run into the HUD.
  static constexpr float LabelOffsetY = -1.0f;

  Label* label = nullptr;            // observer, below this object (template)
  ReactiveTweener* tween = nullptr;  // observer, below this object (template)

  // Starts the countdown over `visual` (its renderers flicker).
  void Set(GameObject* visual, std::function<void()> callback);
  bool IsBlinking() const { return isActiveAndEnabled() && m_running; }

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  Task coCountdown();
  void ShowAll();

  std::vector<Ref<Renderer>> meshRenderers;
  Ref<GameObject> target;  // the visual the overlay follows
  float m_flickerTime = 0;
  std::function<void()> m_callback;
  TaskHandle m_countdown;
  bool m_running = false;
  bool m_steady = false;  // reduced motion when the countdown began
};
