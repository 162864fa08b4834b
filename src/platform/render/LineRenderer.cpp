#include "platform/render/LineRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

namespace {
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(Clamp01(v) * 255 + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void LineRenderer::Draw(const RenderContext& ctx) {
  size_t n = positions.size();
  const float last = endWidth < 0 ? width : endWidth;
  if (n < 2 || (width <= 0 && last <= 0)) return;
  Transform::Affine m = transform()->localToWorld();
  std::vector<Vec2> pts;
  pts.reserve(n + 1);
  for (const Vec3& p : positions) pts.push_back(ctx.WorldToPixel(useWorldSpace ? p : m.Apply(p)));
  if (loop) pts.push_back(pts.front());
  size_t segs = pts.size() - 1;
  const Texture* tex = nullptr;
  if (!texture.empty()) {
    // At its own size: the line stretches it, and a size that followed the
    // line's length would rasterise again every frame.
    tex = TextureCache::Get(texture);
    if (!tex) return;
    SDL_SetTextureColorMod(tex->sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->sdl, 255);
  }
  auto halfAt = [&](float t) { return std::max(0.0f, Lerp(width, last, t)) * ctx.pixelsPerUnit * 0.5f; };
  // Points closer than a pixel's hundredth add nothing but a direction of noise.
  std::vector<Vec2> p;
  std::vector<float> t;  // 0 at the first point, 1 at the last, by index as the colours go
  p.reserve(pts.size());
  for (size_t i = 0; i < pts.size(); ++i)
    if (p.empty() || (pts[i] - p.back()).Length() >= 1e-2f) {
      p.push_back(pts[i]);
      t.push_back(float(i) / float(segs));
    }
  if (p.size() < 2) return;
  // One strip: each point has one left and one right vertex, along the
  // mean of its two segments' normals (a mitre), so neighbouring quads
  // share their edge: no overlap that would darken a translucent or
  // textured line at a bend.
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(p.size() * 2);
  idx.reserve((p.size() - 1) * 6);
  auto normal = [&](size_t i) {
    Vec2 d = p[i + 1] - p[i];
    float len = d.Length();
    return Vec2{-d.y / len, d.x / len};
  };
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 n = i == 0 ? normal(0) : i + 1 == p.size() ? normal(i - 1) : normal(i - 1) + normal(i);
    float len = n.Length();
    n = len > 1e-4f ? n / len : normal(i == 0 ? 0 : i - 1);
    // A sharp bend would throw the mitre far out: at most twice the half width.
    float k = 1;
    if (i > 0 && i + 1 < p.size()) k = std::min(2.0f, 1 / std::max(0.5f, n.x * normal(i).x + n.y * normal(i).y));
    const float h = halfAt(t[i]) * k;
    const SDL_Color c = ToSdl(Lerp(startColor, endColor, t[i]));
    // Pixel y grows downwards: +n is the right of the direction of travel.
    v.push_back({{p[i].x + n.x * h, p[i].y + n.y * h}, c, {t[i], 1}});
    v.push_back({{p[i].x - n.x * h, p[i].y - n.y * h}, c, {t[i], 0}});
  }
  for (int i = 0; i + 1 < int(p.size()); ++i)
    for (int k : {0, 1, 3, 0, 3, 2}) idx.push_back(2 * i + k);
  if (!v.empty())
    SoftwareRaster::DrawGeometry(ctx.renderer, tex ? tex->sdl : nullptr, v.data(), int(v.size()), idx.data(),
                                 int(idx.size()));
}

bool LineRenderer::AddDrawState(DrawHash& hash, const RenderContext&) {
  hash.Add(width).Add(endWidth).Add(texture).Add(startColor).Add(endColor).Add(useWorldSpace).Add(loop);
  hash.Add(uint64_t(positions.size()));
  for (const Vec3& p : positions) hash.Add(p);
  return true;
}

namespace {
const TemplateTypeRegistrar<LineRenderer> registrar("LineRenderer", [](ComponentTypeBuilder<LineRenderer>& type) {
  type.Field("width", &LineRenderer::width)
      .Field("endWidth", &LineRenderer::endWidth)
      .SetterAs<SpriteRef>("texture", &LineRenderer::SetTexture)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Setter("sortingLayer", &LineRenderer::SetSortingLayerName)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
});
}  // namespace
