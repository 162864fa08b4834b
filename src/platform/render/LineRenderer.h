#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

// A polyline (world units wide), coloured from start to end. Points are
// world positions when `useWorldSpace`, else local to the object. The width
// goes from `width` at the first point to `endWidth` at the last (negative:
// the same all along); `texture`, when set, lies across the line (its top
// edge on the left of the direction of travel) and is stretched along it,
// multiplied by the colours.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float width = 0.1f;
  float endWidth = -1;
  std::string texture;  // art path; empty for flat colour
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;

  void SetColor(Color c) { startColor = endColor = c; }
  void SetTexture(std::string path) { texture = std::move(path); }
  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;
};
