#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

class RectTransform;

// A list that scrolls along one axis: `content` (a child rectangle, pivot
// at its top for a vertical list, at its left for a horizontal one) moves
// inside this object's rectangle, the viewport. Dragging moves it with the
// pointer; on release it keeps the pointer's speed and slows down
// (`decelerationRate`: the part of the speed kept after one second); past
// either end it springs back over `elasticity` seconds. The mouse wheel
// moves it `wheelStep` canvas units a notch, clamped to the ends. A press
// that does not move past the event system's drag threshold stays a tap of
// the control under it. Unscaled time, so lists scroll during a pause.
class ScrollList : public Component, public DragHandler {
 public:
  RectTransform* content = nullptr;
  bool horizontal = false;
  // False: the list ignores drags and the wheel and stays where it is (a
  // guided step that must not scroll the highlighted row away).
  bool scrollable = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;
  float wheelStep = 120;
  // Called in the frame the normalized position changed (input or late
  // update phase), with the new position. Set by the owning screen.
  std::function<void(float)> onValueChanged;

  // Vertical: 0 at the top, 1 at the bottom. Horizontal: 0 at the left, 1 at the right.
  float normalizedPosition() const;
  void SetNormalizedPosition(float t);
  // Scrolls as little as needed so that the content from `from` to `to`
  // (canvas units from its start along the axis) is in view.
  void ShowRange(float from, float to);
  float velocity() const { return m_velocity; }
  bool dragging() const { return m_dragging; }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(float notches) override;

 protected:
  void LateUpdate() override;

 private:
  // How far the content has moved from its start position, canvas units
  // (+ up for a vertical list, + left for a horizontal one).
  float ContentOffset() const;
  void SetContentOffset(float offset);
  // How far the content may move from the start position (canvas units).
  float ScrollRange() const;
  float ViewLength() const;
  float ContentLength() const;
  float PixelsPerUnit() const;
  // The pointer's position along the axis, output pixels, + in the offset's direction.
  float AxisOf(Vec2 p) const { return horizontal ? -p.x : p.y; }
  void NotifyIfMoved();

  bool m_dragging = false;
  float m_velocity = 0;  // canvas units per second, + increases the offset
  float m_dragStartOffset = 0;
  Vec2 m_dragStartPointer;
  float m_lastOffset = 0;
  float m_notified = -1;
};
