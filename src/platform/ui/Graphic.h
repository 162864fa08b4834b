#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class DrawHash;
struct RenderContext;

// Base of what a canvas draws (images, labels). `raycastTarget` graphics
// receive the pointer and block it for everything drawn below them.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Render phase: draws into `rect` (output pixels, origin top-left, y
  // down) with `alpha` from enclosing canvas groups. `scale` is the
  // accumulated scale of canvas and transforms (pixels per canvas unit).
  virtual void DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) = 0;
  // Whether `screenPoint` (origin bottom-left) hits this graphic, given its
  // last laid-out rectangle; the default is the whole rectangle.
  // Adds to `hash` what DrawGraphic depends on besides the arguments the
  // canvas passes (which the canvas adds). False when this graphic cannot
  // tell: the frame is drawn.
  virtual bool AddDrawState(DrawHash& /*hash*/) const { return false; }
  virtual bool Raycast(Vec2 screenPoint, const Rect& screenRect) const { return screenRect.Contains(screenPoint); }

 protected:
  // Degrees about z accumulated from the transforms, set by the canvas.
  float drawAngle() const { return m_drawAngle; }

 private:
  friend class Canvas;
  float m_drawAngle = 0;
};
