#include "platform/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/EnumUtil.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/render/DrawHash.h"
#include "platform/render/DrawQuad.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

namespace {
// Frames a tint must stay unchanged before it is baked into the art.
constexpr int TintSettleFrames = 3;
// Frames a drawn size must stay unchanged before the art is rasterised at
// exactly that size (sizes in a scale animation keep the size buckets).
constexpr int SizeSettleFrames = 30;

uint32_t Byte(float v) { return uint32_t(Clamp01(v) * 255 + 0.5f); }

// Pieces of one axis: where each wrapped stretch of texture lands, in
// texture units. The texture coordinate at local t (0..length) is
// t / tile + offset; each whole unit of it is one repeat of the image.
struct Span {
  float local0, local1;  // local units from the start edge
  float tex0, tex1;      // 0..1 inside one repeat
};

template <class F>
void ForEachSpan(float length, float tile, float offset, F&& f) {
  if (length <= 0 || tile <= 0) return;
  float t0 = offset, t1 = offset + length / tile;
  // A huge offset (a long run's scrolling) keeps only its fraction: same picture.
  float shift = std::floor(t0);
  t0 -= shift;
  t1 -= shift;
  for (float k = 0; k < t1 && k < 4096; k += 1) {
    float a = std::max(t0, k), b = std::min(t1, k + 1);
    if (b - a <= 1e-6f) continue;
    f(Span{(a - t0) * tile, (b - t0) * tile, a - k, b - k});
  }
}
}  // namespace

Vec2 SpriteRenderer::NaturalWorldSize() const {
  float w, h;
  if (!TextureCache::NaturalSize(m_sprite, w, h) || pixelsPerUnit <= 0) return {};
  return {w / pixelsPerUnit, h / pixelsPerUnit};
}

Vec2 SpriteRenderer::DrawnSize() const {
  if (size.x > 0 && size.y > 0) return size;
  return NaturalWorldSize();
}

bool SpriteRenderer::CoversView(const RenderContext& ctx) {
  if (m_sprite.empty() || color.a < 1.0f) return false;
  Vec2 drawn = DrawnSize();
  if (drawn.x <= 0 || drawn.y <= 0) return false;
  Vec2 tile = drawMode == DrawMode::Tiled ? NaturalWorldSize() : drawn;
  if (tile.x <= 0 || tile.y <= 0) return false;
  Transform::Affine m = transform()->localToWorld();
  if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
  Vec2 px = DrawQuad::PixelSize(ctx, m, tile);
  const Texture* tex = TextureCache::Get(m_sprite, CeilPixels(px.x), CeilPixels(px.y));
  if (!tex || !tex->opaque) return false;  // a tint keeps the art's alpha
  // The drawn area in whole output pixels, as the copies are placed.
  Vec2 a = ctx.WorldToPixel(m.Apply(Vec3{-drawn.x * 0.5f, -drawn.y * 0.5f, 0}));
  Vec2 b = ctx.WorldToPixel(m.Apply(Vec3{drawn.x * 0.5f, drawn.y * 0.5f, 0}));
  return std::round(std::min(a.x, b.x)) <= 0 && std::round(std::max(a.x, b.x)) >= float(ctx.screenWidth) &&
         std::round(std::min(a.y, b.y)) <= 0 && std::round(std::max(a.y, b.y)) >= float(ctx.screenHeight);
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
  if (m_sprite.empty() || color.a <= 0) return;
  Vec2 drawn = DrawnSize();
  if (drawn.x <= 0 || drawn.y <= 0) return;
  Vec2 tile = drawMode == DrawMode::Tiled ? NaturalWorldSize() : drawn;
  if (tile.x <= 0 || tile.y <= 0) return;

  Transform::Affine m = transform()->localToWorld();
  Vec2 px = DrawQuad::PixelSize(ctx, m, tile);
  const int pw = CeilPixels(px.x), ph = CeilPixels(px.y);
  m_sizeFrames = pw == m_drawnW && ph == m_drawnH ? m_sizeFrames + 1 : 0;
  m_drawnW = pw;
  m_drawnH = ph;
  const bool exact = m_sizeFrames >= SizeSettleFrames && drawMode != DrawMode::Tiled;
  const Texture* tex = exact ? TextureCache::GetExact(m_sprite, pw, ph) : TextureCache::Get(m_sprite, pw, ph);
  if (!tex) return;
  // Large art under a tint that stays (a dimmed backdrop) is drawn from a
  // tinted copy: the software renderer's colour-modulated copy is its
  // slowest path. A tint that changes every frame (a fade) keeps modulating.
  Color drawColor = color;
  const uint32_t tint = (uint32_t(Byte(color.r)) << 16) | (uint32_t(Byte(color.g)) << 8) | Byte(color.b);
  m_tintFrames = tint == m_tint ? m_tintFrames + 1 : 0;
  m_tint = tint;
  if (tint != 0xffffff && m_tintFrames >= TintSettleFrames && !tex->blocks.empty()) {
    if (const Texture* tinted = TextureCache::GetTinted(m_sprite, pw, ph, tint, exact); tinted && tinted != tex) {
      tex = tinted;
      drawColor = {1, 1, 1, color.a};
    }
  }

  // Flips mirror the whole drawn area about the pivot, tiles included.
  Transform::Affine local;
  if (flipX) local.a = -1;
  if (flipY) local.d = -1;
  Transform::Affine toWorld = m * local;
  float left = -drawn.x * 0.5f, bottom = -drawn.y * 0.5f;
  // Opaque art at full alpha (a map's back layer) is copied without blending,
  // several times cheaper on the software renderer. The texture is shared,
  // so its blending is put back afterwards.
  const bool plainCopy = tex->opaque && drawColor.a >= 1.0f;
  if (plainCopy) SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_NONE);
  ForEachSpan(drawn.x, tile.x, textureOffset.x, [&](const Span& sx) {
    ForEachSpan(drawn.y, tile.y, textureOffset.y, [&](const Span& sy) {
      Rect r = {left + sx.local0, bottom + sy.local0, sx.local1 - sx.local0, sy.local1 - sy.local0};
      // Texture v runs from the top row: tex y (up) 0..1 maps to v 1..0.
      Rect uv = {sx.tex0, 1 - sy.tex1, sx.tex1 - sx.tex0, sy.tex1 - sy.tex0};
      DrawQuad::Draw(ctx, tex->sdl, tex->width, tex->height, toWorld, r, uv, drawColor, false, false, &tex->blocks);
    });
  });
  if (plainCopy) SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_BLEND);
}

bool SpriteRenderer::AddDrawState(DrawHash& hash, const RenderContext&) {
  hash.Add(m_sprite).Add(color).Add(flipX).Add(flipY).Add(drawMode).Add(size).Add(pixelsPerUnit).Add(textureOffset);
  return true;
}

template <>
struct EnumInfo<SpriteRenderer::DrawMode> {
  using T = SpriteRenderer::DrawMode;
  static constexpr EnumEntry<T> entries[] = {{T::Simple, "Simple"}, {T::Tiled, "Tiled"}};
};

namespace {
const TemplateTypeRegistrar<SpriteRenderer> registrar("SpriteRenderer", [](ComponentTypeBuilder<SpriteRenderer>& type) {
  type.SetterAs<SpriteRef>("sprite", &SpriteRenderer::SetSprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Setter("sortingLayer", &SpriteRenderer::SetSortingLayerName)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
});
}  // namespace
