#pragma once

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

class RectTransform;

// A vertical list: `content` (a child rectangle, pivot at its top) moves
// up and down inside this object's rectangle, the viewport. Dragging moves
// it with the pointer; on release it keeps the pointer's speed and slows
// down (`decelerationRate`: the part of the speed kept after one second);
// past either end it springs back over `elasticity` seconds. Unscaled time,
// so lists scroll during a pause.
class ScrollList : public Component, public DragHandler {
 public:
  RectTransform* content = nullptr;
  // False: the list ignores drags and stays where it is (a guided step
  // that must not scroll the highlighted row away).
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;

  // 0 at the top, 1 at the bottom.
  float normalizedPosition() const;
  void SetNormalizedPosition(float t);
  float velocity() const { return m_velocity; }
  bool dragging() const { return m_dragging; }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void LateUpdate() override;

 private:
  float ContentOffset() const;
  void SetContentOffset(float y);
  // How far the content may move down from the top position (canvas units).
  float ScrollRange() const;
  float ViewHeight() const;
  float PixelsPerUnit() const;

  bool m_dragging = false;
  float m_velocity = 0;  // canvas units per second, + moves the content up
  float m_dragStartOffset = 0;
  Vec2 m_dragStartPointer;
  float m_lastOffset = 0;
};
