/*
 * Draws a sprite, or a plain colour quad when none is set, into the rectangle DrawGraphic is
 * given. PrepareArt fetches the texture, sets its tint and blending and fills an Art with source
 * and destination; the image type then picks the drawing method. Sliced and plain pictures may go
 * through DrawPieces, which uses a composed copy once m_baked supplies one. The registration at
 * the end gives fields and enum values the names that templates use.
 */
#include "platform/ui/Image.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/EnumUtil.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/SpriteAtlas.h"

namespace {
// Out-of-range channels clamp instead of wrapping; 0.5 becomes 127.5 and rounds to 128.
Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }

// The point where a ray from the rectangle's centre at `angle` (radians,
// 0 = up, clockwise) leaves the rectangle, as fractions 0..1 (y down).
Vec2 EdgePoint(float angle) {
  float dx = std::sin(angle), dy = -std::cos(angle);
  // Scales the direction until its longer component reaches half the side: at 45 degrees both are
  // about 0.707, t is 0.707 and the point is the top right corner (1, 0). The divisor cannot be
  // zero, as sine and cosine never vanish together.
  float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void Image::SetBorder(std::vector<float> b) {
  for (size_t i = 0; i < 4; ++i) border[i] = i < b.size() ? b[i] : 0;
}

// The resolved picture of one draw: its texture, the source part in
// texture pixels, the destination on screen, and texture pixels per art pixel.
struct Image::Art {
  const Texture* tex = nullptr;
  SDL_FRect src{}, dst{};
  float kx = 1, ky = 1;
};

void Image::DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) {
  SDL_Renderer* r = ctx.renderer;
  float a = color.a * alpha;
  if (a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  SpriteAtlas::Entry entry;
  if (!SpriteAtlas::Resolve(m_sprite.path, entry)) {
    if (!m_sprite.empty()) return;  // a missing picture draws nothing rather than a box
    DrawColorQuad(r, rect, a);
    return;
  }
  Art art;
  if (!PrepareArt(entry, rect, a, art)) return;
  switch (type) {
    case Type::Sliced:
      DrawSliced(r, art, scale);
      return;
    case Type::Filled:
      if (fillMethod == FillMethod::Radial360)
        DrawRadial(r, art, a);
      else
        DrawFilledLinear(r, art);
      return;
    case Type::Simple:
      DrawPlain(r, art, /*compose=*/true);
      return;
  }
}

void Image::DrawColorQuad(SDL_Renderer* r, const Rect& rect, float a) {
  // An opaque fill (a screen's background) gives the same pixels without
  // blending, several times faster in the software renderer.
  SDL_SetRenderDrawBlendMode(r, Byte(a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, Byte(color.r), Byte(color.g), Byte(color.b), Byte(a));
  SDL_FRect dst = {rect.x, rect.y, rect.width, rect.height};
  if (type == Type::Filled && fillMethod == FillMethod::Horizontal) dst.w *= Clamp01(fillAmount);
  if (type == Type::Filled && fillMethod == FillMethod::Vertical) {
    dst.h *= Clamp01(fillAmount);
    dst.y = rect.y + rect.height - dst.h;
  }
  SDL_RenderFillRectF(r, &dst);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);  // untextured geometry drawn later blends
}

bool Image::PrepareArt(const SpriteAtlas::Entry& entry, const Rect& rect, float a, Art& out) {
  bool sliced = type == Type::Sliced;
  // Only a whole, unsliced picture is requested at its drawn size; sliced art and parts cut from a
  // larger texture pass 0, and kx and ky below account for the size that comes back.
  int want = sliced || entry.hasRect ? 0 : CeilPixels(rect.width);
  int wantH = sliced || entry.hasRect ? 0 : CeilPixels(rect.height);
  const Texture* tex = TextureCache::Get(entry.art, want, wantH);
  if (!tex || !tex->sdl) return false;
  // Tint, alpha and blending stay on an SDL texture after a draw, so another user of the cached
  // texture may have left its own. DrawPieces later reads the tint and alpha back from here.
  SDL_SetTextureColorMod(tex->sdl, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(tex->sdl, Byte(a));
  SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_BLEND);

  // Source in texture pixels; art pixels map through the rasterised size.
  out.tex = tex;
  out.kx = tex->naturalWidth > 0 ? tex->width / tex->naturalWidth : 1;
  out.ky = tex->naturalHeight > 0 ? tex->height / tex->naturalHeight : 1;
  out.src = entry.hasRect ? SDL_FRect{entry.rect.x * out.kx, entry.rect.y * out.ky, entry.rect.width * out.kx,
                                      entry.rect.height * out.ky}
                          : SDL_FRect{0, 0, float(tex->width), float(tex->height)};
  out.dst = {rect.x, rect.y, rect.width, rect.height};
  if (preserveAspect && out.src.w > 0 && out.src.h > 0) {
    // The smaller ratio fits both sides: a 200 x 100 source in a 100 x 100 rectangle gives 0.5, so
    // it is drawn 100 x 50 with 25 pixels free above and below.
    float s = std::min(out.dst.w / out.src.w, out.dst.h / out.src.h);
    float w = out.src.w * s, h = out.src.h * s;
    out.dst = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
  }
  return true;
}

void Image::DrawSliced(SDL_Renderer* r, const Art& art, Vec2 scale) {
  const SDL_FRect& src = art.src;
  const SDL_FRect& dst = art.dst;
  const float kx = art.kx, ky = art.ky;
  float artW = src.w / kx, artH = src.h / ky;
  float bl = border[0], br = border[1], bt = border[2], bb = border[3];
  float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  float dl = bl * scale.x / m, dr = br * scale.x / m, dt = bt * scale.y / m, db = bb * scale.y / m;
  // Borders wider than the rectangle shrink together.
  if (dl + dr > dst.w && dl + dr > 0) {
    // Borders of 20 and 40 in a width of 30 become 10 and 20, keeping their ratio; the middle
    // column is then empty and is dropped below.
    float f = dst.w / (dl + dr);
    dl *= f;
    dr *= f;
  }
  if (dt + db > dst.h && dt + db > 0) {
    float f = dst.h / (dt + db);
    dt *= f;
    db *= f;
  }
  // Four cut lines per axis bound three columns and three rows. Art 100 wide with borders 10 and
  // 20 at kx 2 is cut at 0, 20, 160 and 200.
  float sx[4] = {src.x, src.x + bl * kx, src.x + (artW - br) * kx, src.x + src.w};
  float sy[4] = {src.y, src.y + bt * ky, src.y + (artH - bb) * ky, src.y + src.h};
  float dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
  float dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
  // Whole pixels from the rectangle's corner, so the composed picture
  // lines up with the direct draw.
  const int ox = int(std::lround(dst.x)), oy = int(std::lround(dst.y));
  std::vector<BakedTexture::Piece> pieces;
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      BakedTexture::Piece p;
      p.sx = int(std::lround(sx[xi]));
      p.sy = int(std::lround(sy[yi]));
      // Sizes are differences of rounded edges, not rounded sizes, so neighbours meet without gap
      // or overlap: edges 0, 10.4 and 20.8 become 0, 10 and 21, hence widths 10 and 11.
      p.sw = int(std::lround(sx[xi + 1])) - p.sx;
      p.sh = int(std::lround(sy[yi + 1])) - p.sy;
      p.dx = int(std::lround(dx[xi])) - ox;
      p.dy = int(std::lround(dy[yi])) - oy;
      p.dw = int(std::lround(dx[xi + 1])) - ox - p.dx;
      p.dh = int(std::lround(dy[yi + 1])) - oy - p.dy;
      // Drops the pieces of a zero border, and a middle turned negative by borders wider than the
      // art.
      if (p.sw > 0 && p.sh > 0 && p.dw > 0 && p.dh > 0) pieces.push_back(p);
    }
  DrawPieces(r, art.tex->sdl, ox, oy, int(std::lround(dst.x + dst.w)) - ox, int(std::lround(dst.y + dst.h)) - oy,
             pieces);
}

// Takes Art by value because it cuts its own copy. Source and destination lose the same fraction,
// so the picture is revealed rather than squeezed.
void Image::DrawFilledLinear(SDL_Renderer* r, Art art) {
  SDL_FRect& src = art.src;
  SDL_FRect& dst = art.dst;
  float f = Clamp01(fillAmount);
  bool end = fillOrigin == FillOrigin::End;
  if (fillMethod == FillMethod::Horizontal) {
    float sw = src.w * f, dw = dst.w * f;
    // With a source 200 wide, a destination 100 wide and a fill of 0.25, the source starts 150
    // further right and the destination 75, which shows the right-hand quarter.
    if (end) {
      src.x += src.w - sw;
      dst.x += dst.w - dw;
    }
    src.w = sw;
    dst.w = dw;
  } else {
    float sh = src.h * f, dh = dst.h * f;
    if (!end) {  // from the bottom
      src.y += src.h - sh;
      dst.y += dst.h - dh;
    }
    src.h = sh;
    dst.h = dh;
  }
  if (src.w <= 0 || src.h <= 0) return;
  // Not composed: the size follows fillAmount, so an animated fill would ask m_baked for one new
  // size after another.
  DrawPlain(r, art, /*compose=*/false);
}

void Image::DrawRadial(SDL_Renderer* r, const Art& art, float a) {
  float f = Clamp01(fillAmount);
  if (f <= 0) return;
  const SDL_FRect& src = art.src;
  const SDL_FRect& dst = art.dst;
  const Texture* tex = art.tex;
  constexpr int Steps = 48;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  SDL_Color c = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(a)};
  auto vertex = [&](Vec2 uv01) {
    SDL_Vertex vx;
    vx.position = {dst.x + uv01.x * dst.w, dst.y + uv01.y * dst.h};
    vx.color = c;
    // Geometry takes texture coordinates as fractions of the whole texture, so the position inside
    // src is divided by the texture size, not by src.
    vx.tex_coord = {(src.x + uv01.x * src.w) / tex->width, (src.y + uv01.y * src.h) / tex->height};
    return vx;
  };
  v.push_back(vertex({0.5f, 0.5f}));
  // The triangle count grows with the fill so that none spans more than 7.5 degrees: 0.25 uses 12,
  // and 0.1 rounds 4.8 up to 5.
  int n = std::max(1, int(std::ceil(Steps * f)));
  float dir = fillClockwise ? 1.0f : -1.0f;
  for (int i = 0; i <= n; ++i) {
    float ang = dir * 2.0f * 3.14159265f * f * float(i) / float(n);
    v.push_back(vertex(EdgePoint(ang)));
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(int(v.size()) - 2);
      idx.push_back(int(v.size()) - 1);
    }
  }
  SoftwareRaster::DrawGeometry(r, tex->sdl, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Image::DrawPlain(SDL_Renderer* r, const Art& art, bool compose) {
  const SDL_FRect& src = art.src;
  const SDL_FRect& dst = art.dst;
  SDL_Texture* tex = art.tex->sdl;
  SDL_Rect s = {int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)), int(std::lround(src.h))};
  float angle = drawAngle();
  if (angle != 0) {
    // SDL turns clockwise for positive angles, so the sign is flipped; the null centre makes it
    // turn about the middle of dst.
    SDL_RenderCopyExF(r, tex, &s, &dst, -angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  const int ox = int(std::lround(dst.x)), oy = int(std::lround(dst.y));
  const int w = int(std::lround(dst.x + dst.w)) - ox, h = int(std::lround(dst.y + dst.h)) - oy;
  if (compose && (s.w != w || s.h != h) && w > 0 && h > 0) {
    DrawPieces(r, tex, ox, oy, w, h, {{s.x, s.y, s.w, s.h, 0, 0, w, h}});
    return;
  }
  // The software renderer places a float rectangle at its truncated corner
  // and size (a GPU one between pixels: left to it).
  const SDL_Rect d = {int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (d.w == s.w && d.h == s.h && SoftwareRaster::IsSoftware(r)) {
    SoftwareRaster::Copy(r, tex, s, d);
    return;
  }
  SDL_RenderCopyF(r, tex, &s, &dst);
}

void Image::DrawPieces(SDL_Renderer* r, SDL_Texture* tex, int x, int y, int w, int h,
                       const std::vector<BakedTexture::Piece>& pieces) {
  // The tint and alpha set on `tex` carry over to the composed picture.
  if (SDL_Texture* baked = m_baked.Get(r, tex, w, h, pieces)) {
    // Get is not given the tint, so it is copied over on each draw, and a colour change leaves the
    // request to m_baked the same.
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureColorMod(tex, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(tex, &ca);
    SDL_SetTextureColorMod(baked, cr, cg, cb);
    SDL_SetTextureAlphaMod(baked, ca);
    SoftwareRaster::Copy(r, baked, SDL_Rect{0, 0, w, h}, SDL_Rect{x, y, w, h});
    return;
  }
  // Until the layout holds still (a size animation), piece by piece.
  for (const BakedTexture::Piece& p : pieces)
    SoftwareRaster::Copy(r, tex, SDL_Rect{p.sx, p.sy, p.sw, p.sh}, SDL_Rect{x + p.dx, y + p.dy, p.dw, p.dh});
}

bool Image::AddDrawState(DrawHash& hash) const {
  // Covers the image's own fields that shape the picture; a new one must be added here, or its
  // change could go unnoticed and the old frame stay up. raycastTarget is left out because drawing
  // does not read it.
  hash.Add(m_sprite.path).Add(color).Add(type).Add(fillMethod).Add(fillOrigin).Add(fillAmount).Add(fillClockwise);
  hash.Add(preserveAspect).Add(pixelsPerUnitMultiplier);
  for (float b : border) hash.Add(b);
  return true;
}

template <>
struct EnumInfo<Image::Type> {
  static constexpr EnumEntry<Image::Type> entries[] = {
      {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}, {Image::Type::Filled, "Filled"}};
};
template <>
struct EnumInfo<Image::FillMethod> {
  static constexpr EnumEntry<Image::FillMethod> entries[] = {{Image::FillMethod::Horizontal, "Horizontal"},
                                                             {Image::FillMethod::Vertical, "Vertical"},
                                                             {Image::FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumInfo<Image::FillOrigin> {
  static constexpr EnumEntry<Image::FillOrigin> entries[] = {{Image::FillOrigin::Start, "Start"},
                                                             {Image::FillOrigin::End, "End"}};
};

namespace {
// Runs during static initialisation. The cast picks one of the two SetSprite overloads, border
// goes through SetBorder because it arrives as a list, and the template name imageType maps to the
// field type.
const TemplateTypeRegistrar<Image> registrar("Image", [](auto& type) {
  type.Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Setter("sprite", static_cast<void (Image::*)(SpriteRef)>(&Image::SetSprite))
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Setter("border", &Image::SetBorder)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
});
}  // namespace
