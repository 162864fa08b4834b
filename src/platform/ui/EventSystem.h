#pragma once

#include "platform/Component.h"
#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Engine;
class GameObject;
class Graphic;

// Routes the pointer (mouse, touch) to the interface, in the input phase of
// every frame: the top-most raycast-target graphic under the pointer over
// all canvases wins, and the nearest pointer handler at or above it gets
// the press; anything drawn below it gets nothing, so a full-screen
// background blocks input to what it covers. A press that moves past
// `dragThreshold` pixels becomes a drag of the nearest scroll list.
//
//   frame of press:    OnPointerDown on the handler
//   frames held:       drag begins once moved far enough (the press is cancelled)
//   frame of release:  OnPointerUp; OnPointerClick if still over the same handler
class EventSystem : public EngineSystem {
 public:
  static EventSystem* Install(Engine& engine);
  static EventSystem* Instance() { return s_instance; }

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  float dragThreshold = 10;

  void OnInput() override;

  // The top-most raycast target at `screenPoint` (origin bottom-left), or null.
  Graphic* Raycast(Vec2 screenPoint);
  // True while the pointer is over a raycast target (the game ignores such taps).
  bool IsPointerOverUI();
  // The handler a press at `screenPoint` would reach now, or null.
  // `layOut` false: the canvases were laid out by the caller this frame.
  Component* PressTargetAt(Vec2 screenPoint, bool layOut = true);
  // The nearest enabled pointer handler (or drag handler) at or above `obj`.
  static Component* NearestHandler(GameObject* obj, bool drag);
  // The component that received the current press, if any.
  Component* pressedHandler() const { return m_press.Get(); }
  // Lays out every canvas for the window as the next hit test will see it
  // (screen rectangles are otherwise only fresh after a drawn frame, and
  // never under --no-render).
  void LayoutCanvases();

 private:
  Component* HandlerAbove(Graphic* hit, bool drag, bool interactableOnly);
  // Raycast on the rectangles of the last layout.
  Graphic* HitTest(Vec2 screenPoint);

  Engine& m_engine;
  Ref<Component> m_press;
  Ref<Component> m_drag;
  bool m_dragging = false;
  bool m_pressActive = false;
  bool m_lastHitInteractable = true;
  Vec2 m_pressPos;
  Vec2 m_lastPos;
  static inline EventSystem* s_instance = nullptr;
};
