#pragma once

#include "platform/Math.h"

class GameObject;

struct PointerEvent {
  Vec2 position;       // output pixels, origin bottom-left
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event
  GameObject* pressed = nullptr;
};

// Receives the pointer from the event system. Mixed into components; the
// event system finds the nearest handler at or above the top-most
// raycast target under the pointer. Input phase, main thread.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the same handler it was pressed on, without a drag.
  virtual void OnPointerClick(const PointerEvent&) {}
  // The press turned into a drag of an enclosing list, or the control went away.
  virtual void OnPointerCancel() {}
};

// Receives drags (scroll lists). A press that moves farther than the drag
// threshold becomes a drag of the nearest drag handler above the target.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // The mouse wheel turned over it: notches, + away from the user.
  virtual void OnScroll(float) {}
};
