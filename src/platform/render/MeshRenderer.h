#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

// Triangles in the object's local space (world units), coloured per vertex
// and optionally textured (uv 0..1 over the whole image). `indices` in
// threes; empty means the vertices are consecutive triangles.
class MeshRenderer : public Renderer {
 public:
  struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::string texture;           // art path; empty for flat colour
  Color color = Color::White();  // multiplies every vertex colour

  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;
};
