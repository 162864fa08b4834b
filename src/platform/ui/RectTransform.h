#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// An anchored rectangle for interface objects. The anchors are fractions of
// the parent's rectangle (0,0 bottom left, 1,1 top right); the object's
// transform local position is the offset of its pivot from the anchor point
// (canvas units), its local scale scales the rectangle about the pivot.
// `sizeDelta` is the size beyond the anchors' span: with both anchors equal
// it is the plain size. An interface object without one fills its parent.
class RectTransform : public Component {
 public:
  Vec2 anchorMin = {0.5f, 0.5f};
  Vec2 anchorMax = {0.5f, 0.5f};
  Vec2 pivot = {0.5f, 0.5f};
  Vec2 sizeDelta = {100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Stretches over the whole parent (anchors 0..1, no size beyond them).
  void SetFill();

  // Results of the last layout pass (the canvas draws, the event system
  // hit-tests): the rectangle in output pixels, origin bottom-left, and the
  // accumulated scale. Valid after the first frame the object was drawn.
  Rect screenRect() const { return m_screenRect; }
  Vec2 screenScale() const { return m_screenScale; }
  // The rectangle in the parent's own units (before any scale).
  Rect LocalRect(const Rect& parentRect) const;

 private:
  friend class Canvas;
  Rect m_screenRect;
  Vec2 m_screenScale = {1, 1};
};
