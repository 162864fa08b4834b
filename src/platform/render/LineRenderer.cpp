#include "platform/render/LineRenderer.h"

#include <SDL.h>
#include <cmath>

#include "platform/Transform.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRaster.h"

namespace {
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(Clamp01(v) * 255 + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void LineRenderer::Draw(const RenderContext& ctx) {
  size_t n = positions.size();
  if (n < 2 || width <= 0) return;
  Transform::Affine m = transform()->localToWorld();
  std::vector<Vec2> pts;
  pts.reserve(n + 1);
  for (const Vec3& p : positions) pts.push_back(ctx.WorldToPixel(useWorldSpace ? p : m.Apply(p)));
  if (loop) pts.push_back(pts.front());
  float half = width * ctx.pixelsPerUnit * 0.5f;
  size_t segs = pts.size() - 1;
  // One quad per segment; neighbouring quads overlap at the joints, which
  // reads as a mitre for the gentle bends the game draws.
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(segs * 4);
  idx.reserve(segs * 6);
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = pts[i], b = pts[i + 1];
    Vec2 d = b - a;
    float len = d.Length();
    if (len < 1e-4f) continue;
    Vec2 nrm = Vec2{-d.y, d.x} / len * half;
    Vec2 ext = d / len * (half * 0.5f);  // a little past each end closes the joints
    SDL_Color ca = ToSdl(Lerp(startColor, endColor, float(i) / segs));
    SDL_Color cb = ToSdl(Lerp(startColor, endColor, float(i + 1) / segs));
    Vec2 a0 = a - ext, b0 = b + ext;
    int base = int(v.size());
    v.push_back({{a0.x + nrm.x, a0.y + nrm.y}, ca, {0, 0}});
    v.push_back({{a0.x - nrm.x, a0.y - nrm.y}, ca, {0, 0}});
    v.push_back({{b0.x - nrm.x, b0.y - nrm.y}, cb, {0, 0}});
    v.push_back({{b0.x + nrm.x, b0.y + nrm.y}, cb, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  if (!v.empty())
    SoftwareRaster::DrawGeometry(ctx.renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

bool LineRenderer::AddDrawState(DrawHash& hash, const RenderContext&) {
  hash.Add(width).Add(startColor).Add(endColor).Add(useWorldSpace).Add(loop).Add(uint64_t(positions.size()));
  for (const Vec3& p : positions) hash.Add(p);
  return true;
}
