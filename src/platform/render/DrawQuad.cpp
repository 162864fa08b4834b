/*
 * Turns a textured or flat rectangle into a direct copy, a scaled copy or two triangles. Draw maps
 * the corners to pixels and, for an axis-aligned texture, rounds source and destination to whole
 * pixels; an unmirrored pair of equal size is copied directly, block by block where block data is
 * given. Other axis-aligned textures use SDL's scaling copies unless the renderer is software.
 * Rotated, untextured and software-scaled quads end as triangles, which take their tint from the
 * vertices instead of the texture.
 */
#include "platform/render/DrawQuad.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

namespace {
Uint8 Byte(float v) { return Uint8(Clamp01(v) * 255 + 0.5f); }

// An unscaled copy of `src` to `dst` block by block: runs of empty blocks
// are skipped, runs of opaque ones copied without blending (at full alpha).
void CopyByBlocks(SDL_Renderer* r, SDL_Texture* tex, const TextureBlocks& blocks, const SDL_Rect& src,
                  const SDL_FRect& dst, bool fullAlpha) {
  const int B = TextureBlocks::Size;
  SDL_Rect view;
  SDL_RenderGetViewport(r, &view);
  SDL_BlendMode entry = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &entry);
  SDL_BlendMode current = entry;
  // Blocks are cut to the source rectangle. If Size were 16, src.y = 20 would start at row 1 with
  // y0 = 20 and y1 = 32, a strip 12 pixels high.
  for (int by = std::max(0, src.y / B); by < blocks.rows && by * B < src.y + src.h; ++by) {
    int y0 = std::max(src.y, by * B), y1 = std::min(src.y + src.h, (by + 1) * B);
    float dy = dst.y + float(y0 - src.y);
    if (dy >= float(view.h) || dy + float(y1 - y0) <= 0) continue;  // off screen
    int bx = std::max(0, src.x / B);
    while (bx < blocks.cols && bx * B < src.x + src.w) {
      TextureBlocks::Kind k = blocks.At(bx, by);
      // Neighbours of the same kind join into one run, so a row costs one copy per run, not per
      // block.
      int end = bx + 1;
      while (end < blocks.cols && end * B < src.x + src.w && blocks.At(end, by) == k) ++end;
      int x0 = std::max(src.x, bx * B), x1 = std::min(src.x + src.w, end * B);
      bx = end;
      if (k == TextureBlocks::Empty) continue;
      // An opaque block drawn at reduced alpha still has to blend with what lies behind it.
      SDL_BlendMode mode = k == TextureBlocks::Opaque && fullAlpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      if (mode != current) SDL_SetTextureBlendMode(tex, current = mode);
      SDL_Rect s = {x0, y0, x1 - x0, y1 - y0};
      SDL_Rect d = {int(dst.x) + (x0 - src.x), int(dy), x1 - x0, y1 - y0};
      SoftwareRaster::Copy(r, tex, s, d);
    }
  }
  // The blend mode belongs to the texture, so a later draw of it would otherwise inherit the mode
  // of the last run.
  if (current != entry) SDL_SetTextureBlendMode(tex, entry);
}
}  // namespace

Vec2 DrawQuad::PixelSize(const RenderContext& ctx, const Transform::Affine& m, Vec2 s) {
  // The square roots give the scale along each local axis whatever the rotation: a = 1.2 and b =
  // 1.6 make 2, so a width of 2 units at 100 pixels per unit is 400 pixels.
  return {s.x * std::sqrt(m.a * m.a + m.b * m.b) * ctx.pixelsPerUnit,
          s.y * std::sqrt(m.c * m.c + m.d * m.d) * ctx.pixelsPerUnit};
}

void DrawQuad::Draw(const RenderContext& ctx, SDL_Texture* tex, int texW, int texH, const Transform::Affine& m,
                    Rect local, Rect uv, Color color, bool flipX, bool flipY, const TextureBlocks* blocks) {
  if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
  float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  // Corners bottom-left, bottom-right, top-right, top-left.
  Vec2 p[4];
  const Vec3 corners[4] = {{local.x, local.y},
                           {local.x + local.width, local.y},
                           {local.x + local.width, local.y + local.height},
                           {local.x, local.y + local.height}};
  for (int i = 0; i < 4; ++i) p[i] = ctx.WorldToPixel(m.Apply(corners[i]));
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};

  SDL_Renderer* r = ctx.renderer;
  // A half turn also passes, as two negative scales, and is drawn as a mirror on both axes; a
  // quarter turn does not and goes to the triangles.
  bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  if (tex && axisAligned) {
    // Screen-space mirror from a negative scale, combined with the asked flips.
    bool mirrorX = p[1].x<p[0].x, mirrorY = p[3].y> p[0].y;
    float ua = std::min(u0, u1), ub = std::max(u0, u1), va = std::min(vTop, vBottom), vb = std::max(vTop, vBottom);
    // Both edges are rounded and the size is their difference, so adjoining parts meet without gap
    // or overlap: in a texture 10 wide, u 0 to 0.25 takes columns 0 to 3 and 0.25 to 1 takes 3 to
    // 10.
    SDL_Rect src = {int(std::lround(ua * texW)), int(std::lround(va * texH)), 0, 0};
    src.w = int(std::lround(ub * texW)) - src.x;
    src.h = int(std::lround(vb * texH)) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
    float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
    // Whole pixels: a copy at the texture's own size stays a plain 1:1 blit.
    SDL_FRect dst = {std::round(x0), std::round(y0), std::round(x1) - std::round(x0), std::round(y1) - std::round(y0)};
    // Art rasterised at the drawn size stays a 1:1 copy wherever the edges round.
    if (std::fabs(dst.w - float(src.w)) <= 1 && std::fabs(dst.h - float(src.h)) <= 1) {
      dst.w = float(src.w);
      dst.h = float(src.h);
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    int flip = SDL_FLIP_NONE;
    // Two reversals cancel: flipX under a negative x scale gives an unmirrored copy.
    if (mirrorX != (u0 > u1)) flip |= SDL_FLIP_HORIZONTAL;
    if (mirrorY != (vTop > vBottom)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(tex, Byte(color.a));
    if (blocks && !blocks->empty() && flip == SDL_FLIP_NONE && int(dst.w) == src.w && int(dst.h) == src.h) {
      CopyByBlocks(r, tex, *blocks, src, dst, Byte(color.a) == 255);
      return;
    }
    const bool oneToOne = flip == SDL_FLIP_NONE && int(dst.w) == src.w && int(dst.h) == src.h;
    if (oneToOne) {
      SoftwareRaster::Copy(r, tex, src, SDL_Rect{int(dst.x), int(dst.y), src.w, src.h});
      return;
    }
    // The software renderer scales and mirrors through temporary surfaces:
    // its own triangles below are cheaper there.
    if (!SoftwareRaster::IsSoftware(r)) {
      if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, tex, &src, &dst);
      else
        SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
      return;
    }
  }
  SDL_Vertex v[4];
  SDL_Color c = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {us[i], vs[i]}};
  // The tint is in the vertices here, so the modulation an earlier copy left on the texture goes
  // back to neutral.
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SoftwareRaster::DrawGeometry(r, tex, v, 4, indices, 6);
}
