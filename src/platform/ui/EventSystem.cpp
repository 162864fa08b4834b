/*
 * Finds the graphic under the pointer and turns raw pointer input into press, click, drag and
 * scroll calls on the handlers at or above it. Raycast refreshes the canvas layouts and then runs
 * HitTest; HandlerAbove climbs from the hit to a handler. OnInput keeps the press, its possible
 * drag target and the last position from frame to frame until release. HandlerAbove relies on the
 * interactable flag left by the latest hit, so it has to follow its own hit test directly.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

EventSystem* EventSystem::Install(Engine& engine) {
  // A second call returns the existing system, so neither it nor the focus navigation is installed
  // twice.
  if (s_instance) return s_instance;
  auto* events = static_cast<EventSystem*>(engine.AddSystem(std::make_unique<EventSystem>(engine)));
  // After the pointer's routing (a tap hides the ring in the same frame)
  // and after the render system (the ring is drawn over everything).
  FocusNavigation::Install(engine);
  return events;
}

EventSystem::EventSystem(Engine& engine) : m_engine(engine) { s_instance = this; }

EventSystem::~EventSystem() {
  if (s_instance == this) s_instance = nullptr;
}

void EventSystem::LayoutCanvases() {
  int w = m_engine.window().width(), h = m_engine.window().height();
  for (Canvas* c : Canvas::All()) c->Layout(w, h);
}

Graphic* EventSystem::Raycast(Vec2 p) {
  LayoutCanvases();
  return HitTest(p);
}

Graphic* EventSystem::HitTest(Vec2 p) {
  std::vector<Canvas*> canvases = Canvas::All();
  // Later-drawn canvases first; equal keys keep their order, later on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortKey() < b->SortKey(); });
  // Walks canvases and items backwards, from the last drawn to the first, so the first match is
  // the top-most one.
  for (auto ci = canvases.rbegin(); ci != canvases.rend(); ++ci) {
    const auto& items = (*ci)->items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
      if (it->clipped && !it->clip.Contains(p)) continue;
      if (!it->graphic->Raycast(p, it->rect)) continue;
      // A graphic that isn't interactable is still returned and so covers what lies below;
      // HandlerAbove then refuses it a handler.
      m_lastHitInteractable = it->interactable;
      return it->graphic;
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI() { return Raycast(Input::pointerPosition()) != nullptr; }

Component* EventSystem::NearestHandler(GameObject* obj, bool drag) {
  for (GameObject* o = obj; o; o = o->parent())
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (drag ? dynamic_cast<DragHandler*>(c.get()) != nullptr : dynamic_cast<PointerHandler*>(c.get()) != nullptr)
        return c.get();
    }
  return nullptr;
}

Component* EventSystem::HandlerAbove(Graphic* hit, bool drag, bool interactableOnly) {
  if (!hit || (interactableOnly && !m_lastHitInteractable)) return nullptr;
  return NearestHandler(hit->gameObject(), drag);
}

Component* EventSystem::PressTargetAt(Vec2 p, bool layOut) {
  return HandlerAbove(layOut ? Raycast(p) : HitTest(p), false, true);
}

void EventSystem::OnInput() {
  Vec2 pos = Input::pointerPosition();
  PointerEvent e;
  e.position = pos;
  e.pressPosition = m_pressPos;

  if (Input::wheel() != 0 && !m_pressActive)
    if (auto* d = dynamic_cast<DragHandler*>(HandlerAbove(Raycast(pos), true, true))) d->OnScroll(Input::wheel());

  if (Input::pointerPressed()) {
    Graphic* hit = Raycast(pos);
    m_press = HandlerAbove(hit, false, true);
    // Press and drag targets are both found from one hit and may be different objects, such as a
    // button inside a scroll list.
    m_drag = HandlerAbove(hit, true, true);
    m_dragging = false;
    m_pressActive = true;
    m_pressPos = m_lastPos = pos;
    e.pressPosition = pos;
    e.pressed = m_press ? m_press->gameObject() : nullptr;
    if (auto* h = dynamic_cast<PointerHandler*>(m_press.Get())) h->OnPointerDown(e);
  }
  if (!m_pressActive) return;

  e.delta = pos - m_lastPos;
  // With the default threshold of 10, a move of (6, 8) is exactly 10 and stays a press; (7, 8),
  // about 10.6, starts the drag.
  if (!m_dragging && m_drag && Distance(pos, m_pressPos) > dragThreshold) {
    m_dragging = true;
    // The press is cancelled and forgotten before the drag begins, so the release can't also
    // click.
    if (auto* h = dynamic_cast<PointerHandler*>(m_press.Get())) h->OnPointerCancel();
    m_press.Reset();
    if (auto* d = dynamic_cast<DragHandler*>(m_drag.Get())) d->OnBeginDrag(e);
  }
  if (m_dragging && e.delta != Vec2{})
    if (auto* d = dynamic_cast<DragHandler*>(m_drag.Get())) d->OnDrag(e);
  m_lastPos = pos;

  // A pointer that is no longer held ends the press too, even without a release event in this
  // frame.
  if (Input::pointerReleased() || !Input::pointerHeld()) {
    m_pressActive = false;
    if (m_dragging) {
      if (auto* d = dynamic_cast<DragHandler*>(m_drag.Get())) d->OnEndDrag(e);
    } else if (Component* pressed = m_press.Get()) {
      // The cast can't give null: m_press is only ever set from a search for pointer handlers.
      auto* h = dynamic_cast<PointerHandler*>(pressed);
      h->OnPointerUp(e);
      // The handler may have gone away in OnPointerUp.
      if (m_press && HandlerAbove(Raycast(pos), false, true) == pressed) h->OnPointerClick(e);
    }
    m_press.Reset();
    m_drag.Reset();
    m_dragging = false;
  }
}
