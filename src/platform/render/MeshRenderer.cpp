/*
 * Turns a list of coloured, optionally textured triangles into screen pixels. Draw places each
 * vertex through the object's transform and then the render context, multiplies in the overall
 * tint, and hands the batch to SoftwareRaster. AddDrawState feeds the mesh's own data to a hash.
 */
#include "platform/render/MeshRenderer.h"

#include <SDL.h>

#include "platform/Transform.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

namespace {
Uint8 Byte(float v) { return Uint8(Clamp01(v) * 255 + 0.5f); }
}  // namespace

void MeshRenderer::Draw(const RenderContext& ctx) {
  if (vertices.empty() || color.a <= 0) return;
  Transform::Affine m = transform()->localToWorld();
  const Texture* tex = nullptr;
  if (!texture.empty()) {
    // Raster size from the mesh's screen extent, so SVG art stays sharp.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vertex& v : vertices) {
      Vec2 p = ctx.WorldToPixel(m.Apply(v.position));
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The + 1 keeps both sizes at least one pixel, even for a mesh seen edge on.
    tex = TextureCache::Get(texture, int(maxX - minX + 1), int(maxY - minY + 1));
    if (!tex) return;
    // The tint is already in the vertex colours, so a modulation left on this cached texture would
    // multiply it twice.
    SDL_SetTextureColorMod(tex->sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->sdl, 255);
  }
  std::vector<SDL_Vertex> out;
  out.reserve(vertices.size());
  for (const Vertex& v : vertices) {
    Vec2 p = ctx.WorldToPixel(m.Apply(v.position));
    Color c = {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a};
    // Mesh v runs upwards and texture v downwards, hence 1 - v: the mesh's v = 0 is the image's
    // bottom row.
    out.push_back({{p.x, p.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {v.uv.x, 1 - v.uv.y}});
  }
  int n = int(out.size());
  if (!indices.empty()) {
    for (int i : indices)
      if (i < 0 || i >= n) return;  // a broken mesh draws nothing rather than reading past its vertices
    SoftwareRaster::DrawGeometry(ctx.renderer, tex ? tex->sdl : nullptr, out.data(), n, indices.data(),
                                 int(indices.size()) / 3 * 3);
  } else {
    // Leftover vertices that make no whole triangle are dropped: 8 vertices draw 6.
    SoftwareRaster::DrawGeometry(ctx.renderer, tex ? tex->sdl : nullptr, out.data(), n / 3 * 3, nullptr, 0);
  }
}

bool MeshRenderer::AddDrawState(DrawHash& hash, const RenderContext&) {
  hash.Add(texture).Add(color).Add(uint64_t(vertices.size())).Add(uint64_t(indices.size()));
  for (const Vertex& v : vertices) hash.Add(v.position).Add(v.color).Add(v.uv);
  for (int i : indices) hash.Add(i);
  return true;
}
