#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

// A polyline of constant width (world units), coloured from start to end.
// Points are world positions when `useWorldSpace`, else local to the object.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float width = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;

  void SetColor(Color c) { startColor = endColor = c; }
  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;
};
