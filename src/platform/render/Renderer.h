#pragma once

#include <string>

#include "platform/Component.h"

class DrawHash;
struct RenderContext;

// Base of everything the render system draws. Each frame the system collects
// the enabled renderers of active objects, sorts them by sorting layer, then
// order in layer, then hierarchy order (depth first, parents before
// children), and calls Draw once per camera that sees the object's layer.
// Screen-space renderers (UI canvases) are drawn once after all cameras, in
// pixels, sorted the same way among themselves.
class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return m_sortingLayerName; }
  void SetSortingLayerName(std::string name);
  int sortingLayerOrder() const { return m_sortingLayerOrder; }
  int sortingOrder = 0;  // order in layer; higher draws later (on top)

  Renderer* AsRenderer() final { return this; }

  // Render phase, main thread.
  virtual void Draw(const RenderContext& ctx) = 0;
  // Screen-space renderers ignore cameras and draw in output pixels.
  virtual bool IsScreenSpace() const { return false; }
  // Whether this draw alone paints every pixel of the view opaquely (a map
  // filling the screen): the frame's clear under it is then skipped.
  virtual bool CoversView(const RenderContext&) { return false; }
  // Render phase, before Draw: adds to `hash` everything the next Draw
  // depends on besides the object's world transform and layer (the render
  // system adds those), so that an unchanged hash means an unchanged
  // picture. False when this renderer cannot tell: the frame is drawn.
  virtual bool AddDrawState(DrawHash& /*hash*/, const RenderContext& /*ctx*/) { return false; }

 private:
  std::string m_sortingLayerName = "Default";
  int m_sortingLayerOrder = -1;  // resolved lazily: layers may be added after creation
  friend class RenderSystem;
  int ResolvedLayerOrder();
};
