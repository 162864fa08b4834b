#include "platform/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

namespace {
struct Pixels {
  int width = 0, height = 0;
  std::span<const uint32_t> argb;  // row-major, straight alpha: `owned`, or the texture's own pixels
  std::vector<uint32_t> owned;
};

// The probed pointer and its answer belong together: software is only valid for the renderer last
// probed.
struct State {
  std::unordered_map<SDL_Texture*, Pixels> textures;
  SDL_Renderer* probed = nullptr;
  bool software = false;
};
State& S() {
  static State s;
  return s;
}

// a * b / 255, rounded, for bytes.
inline uint32_t Mul(uint32_t a, uint32_t b) {
  // Adding the high byte back turns a division by 256 into one by 255: for 255 * 255, t is 65153,
  // and (65153 + 254) >> 8 is 255.
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// One triangle's colour and blending, fixed for all its pixels.
struct Paint {
  const Pixels* tex = nullptr;
  uint32_t r = 255, g = 255, b = 255, a = 255;  // vertex colour (the texture's modulation)
  bool white = true;                            // colour is (255, 255, 255, 255): texels as they are
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  bool shaded = false;  // untextured, colour interpolated between the vertices
};

// SDL's blend equations on one ARGB8888 destination pixel.
inline void Put(uint32_t& d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, SDL_BlendMode mode) {
  if (mode == SDL_BLENDMODE_NONE) {
    // Without blending the source replaces the pixel, alpha included, even when it is transparent.
    d = sa << 24 | sr << 16 | sg << 8 | sb;
    return;
  }
  if (sa == 0) return;
  const uint32_t da = d >> 24, dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
  if (mode == SDL_BLENDMODE_ADD) {
    // Each channel is capped before it is shifted, or an overflow would carry into its neighbour.
    // The destination keeps its alpha.
    d = da << 24 | std::min(255u, dr + Mul(sr, sa)) << 16 | std::min(255u, dg + Mul(sg, sa)) << 8 |
        std::min(255u, db + Mul(sb, sa));
    return;
  }
  if (sa == 255) {
    d = 0xff000000u | sr << 16 | sg << 8 | sb;
    return;
  }
  const uint32_t ia = 255 - sa;
  // No cap is needed: a channel is at most sa + ia, which is 255.
  d = (sa + Mul(da, ia)) << 24 | (Mul(sr, sa) + Mul(dr, ia)) << 16 | (Mul(sg, sa) + Mul(dg, ia)) << 8 |
      (Mul(sb, sa) + Mul(db, ia));
}

// Two pixels at a time in 16-bit lanes (SSE2 on x86-64, NEON on ARM,
// through the compiler's vector extensions; 16-byte vectors only, which
// both have as registers).
typedef uint8_t U8x8 __attribute__((vector_size(8)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));

// The largest input, 65025, grows to 65407 on the way, which still fits a 16-bit lane.
inline U16x8 Div255(U16x8 v) {  // v / 255 rounded, for v <= 255 * 255
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Two straight-alpha pixels `s` over two pixels `d` (SDL's blend: colour
// s * sa + d * (1 - sa), alpha sa + da * (1 - sa)), `s` first multiplied by
// `mod` unless it is white.
inline void Blend2(uint32_t* d, const uint32_t* s, U16x8 mod, bool white) {
  // In memory a pixel's bytes run blue, green, red, alpha, so alpha sits in lanes 3 and 7.
  const U16x8 alphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
  U8x8 s8, d8;
  std::memcpy(&s8, s, 8);
  std::memcpy(&d8, d, 8);
  U16x8 sv = __builtin_convertvector(s8, U16x8), dv = __builtin_convertvector(d8, U16x8);
  if (!white) sv = Div255(sv * mod);
  // Copies each pixel's alpha into all four of its lanes, after the tint so that it includes the
  // tint's alpha.
  const U16x8 a = __builtin_shufflevector(sv, sv, 3, 3, 3, 3, 7, 7, 7, 7);
  // With 255 in the alpha lane, the colour formula below yields sa * 255 + da * (255 - sa) there,
  // which is the alpha rule. The weights add up to 255, so each sum stays in Div255's range.
  sv = (sv & ~alphaLanes) | (alphaLanes & 255);
  const U8x8 o8 = __builtin_convertvector(Div255(sv * a + dv * (255 - a)), U8x8);
  std::memcpy(d, &o8, 8);
}

#if defined(__x86_64__)
// The same, eight pixels at a time on processors with AVX2 (chosen at run
// time; the build targets plain x86-64).
typedef uint8_t U8x32 __attribute__((vector_size(32)));
typedef uint16_t U16x16 __attribute__((vector_size(32)));
typedef uint8_t U8x16 __attribute__((vector_size(16)));

// Handles whole groups of four and returns how many pixels it did; BlendRow finishes the remaining
// 0 to 3.
__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* d, const uint32_t* s, int n, const Paint& paint) {
  const U16x16 alphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff, 0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
  const uint16_t mb = uint16_t(paint.b), mg = uint16_t(paint.g), mr = uint16_t(paint.r), ma = uint16_t(paint.a);
  const U16x16 mod = {mb, mg, mr, ma, mb, mg, mr, ma, mb, mg, mr, ma, mb, mg, mr, ma};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Combined alphas classify a group at once: an OR of 0 means all are transparent, an AND of
    // 255 means all are opaque.
    uint32_t alphaOr = 0, alphaAnd = 0xff;
    for (int k = 0; k < 4; ++k) {
      alphaOr |= s[i + k] >> 24;
      alphaAnd &= s[i + k] >> 24;
    }
    if (alphaOr == 0) continue;
    // Opaque texels may be copied only when untinted, since a tint would change their colour or
    // alpha.
    if (paint.white && alphaAnd == 255) {
      std::memcpy(d + i, s + i, 16);
      continue;
    }
    U8x16 s8, d8;
    std::memcpy(&s8, s + i, 16);
    std::memcpy(&d8, d + i, 16);
    U16x16 sv = __builtin_convertvector(s8, U16x16), dv = __builtin_convertvector(d8, U16x16);
    if (!paint.white) {
      sv = sv * mod + 128;
      sv = (sv + (sv >> 8)) >> 8;
    }
    const U16x16 a = __builtin_shufflevector(sv, sv, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    sv = (sv & ~alphaLanes) | (alphaLanes & 255);
    U16x16 out = sv * a + dv * (255 - a) + 128;
    out = (out + (out >> 8)) >> 8;
    const U8x16 o8 = __builtin_convertvector(out, U8x16);
    std::memcpy(d + i, &o8, 16);
  }
  return i;
}

// The processor is asked once and the answer kept, as this runs for each blended row.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// `n` source pixels blended over `n` destination pixels.
void BlendRow(uint32_t* d, const uint32_t* s, int n, const Paint& paint) {
#if defined(__x86_64__)
  if (HasAvx2()) {
    const int done = BlendRowAvx2(d, s, n, paint);
    d += done;
    s += done;
    n -= done;
  }
#endif
  const U16x8 mod = {uint16_t(paint.b), uint16_t(paint.g), uint16_t(paint.r), uint16_t(paint.a),
                     uint16_t(paint.b), uint16_t(paint.g), uint16_t(paint.r), uint16_t(paint.a)};
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const uint32_t a0 = s[i] >> 24, a1 = s[i + 1] >> 24;
    if ((a0 | a1) == 0) continue;           // both transparent
    if (paint.white && (a0 & a1) == 255) {  // both opaque
      d[i] = s[i];
      d[i + 1] = s[i + 1];
      continue;
    }
    Blend2(d + i, s + i, mod, paint.white);
  }
  // An odd last pixel is paired with an empty one in local arrays, because Blend2 reads and writes
  // two pixels and would run past the row.
  if (i < n) {
    uint32_t sp[2] = {s[i], 0}, dp[2] = {d[i], 0};
    Blend2(dp, sp, mod, paint.white);
    d[i] = dp[0];
  }
}

// One row of an unscaled copy: `n` texels over `n` pixels.
void CopyRow(uint32_t* d, const uint32_t* s, int n, const Paint& paint) {
  if (paint.mode == SDL_BLENDMODE_BLEND) {
    BlendRow(d, s, n, paint);
    return;
  }
  if (paint.white && paint.mode == SDL_BLENDMODE_NONE) {
    std::memcpy(d, s, size_t(n) * 4);
    return;
  }
  // What remains here is adding, tinted or not, and tinted replacing.
  for (int i = 0; i < n; ++i) {
    const uint32_t t = s[i];
    uint32_t sa = t >> 24;
    if (sa == 0 && paint.mode != SDL_BLENDMODE_NONE) continue;
    uint32_t sr = (t >> 16) & 0xff, sg = (t >> 8) & 0xff, sb = t & 0xff;
    if (!paint.white) {
      sr = Mul(sr, paint.r);
      sg = Mul(sg, paint.g);
      sb = Mul(sb, paint.b);
      sa = Mul(sa, paint.a);
    }
    Put(d[i], sr, sg, sb, sa, paint.mode);
  }
}

struct Point {
  double x, y, u, v;
  double r, g, b, a;  // vertex colour, for shaded triangles
};

// Pixels whose centres lie inside the triangle, each exactly once across
// triangles sharing an edge (top-left ownership of boundary centres).
void Fill(SDL_Surface* dst, const SDL_Rect& clip, Point p0, Point p1, Point p2, const Paint& paint) {
  double area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (!(std::fabs(area) > 1e-9) || !std::isfinite(area)) return;
  if (area < 0) {
    std::swap(p1, p2);
    area = -area;
  }
  const Point* pts[3] = {&p0, &p1, &p2};
  struct Edge {
    double a, b, c;
    bool owns;
  } edges[3];
  for (int k = 0; k < 3; ++k) {
    const Point& s = *pts[k];
    const Point& e = *pts[(k + 1) % 3];
    Edge& ed = edges[k];
    ed.a = -(e.y - s.y);
    ed.b = e.x - s.x;
    ed.c = -(ed.a * s.x + ed.b * s.y);
    ed.owns = ed.a > 0 || (ed.a == 0 && ed.b > 0);
  }
  const double minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
  const double minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
  auto lo = [](double v, int bound) { return v <= bound ? bound : int(std::floor(std::min(v, 1e7))); };
  auto hi = [](double v, int bound) { return v >= bound ? bound : int(std::ceil(std::max(v, -1e7))); };
  const int y0 = lo(minY, clip.y), y1 = hi(maxY, clip.y + clip.h - 1);
  const int xLo = lo(minX, clip.x), xHi = hi(maxX, clip.x + clip.w - 1);
  if (y0 > y1 || xLo > xHi) return;

  // Texture coordinates as planes over the screen, in texels.
  const double tw = paint.tex ? paint.tex->width : 0, th = paint.tex ? paint.tex->height : 0;
  const double dudx = ((p1.u - p0.u) * (p2.y - p0.y) - (p2.u - p0.u) * (p1.y - p0.y)) / area * tw;
  const double dudy = ((p2.u - p0.u) * (p1.x - p0.x) - (p1.u - p0.u) * (p2.x - p0.x)) / area * tw;
  const double dvdx = ((p1.v - p0.v) * (p2.y - p0.y) - (p2.v - p0.v) * (p1.y - p0.y)) / area * th;
  const double dvdy = ((p2.v - p0.v) * (p1.x - p0.x) - (p1.v - p0.v) * (p2.x - p0.x)) / area * th;
  const int texW = paint.tex ? paint.tex->width : 0, texH = paint.tex ? paint.tex->height : 0;
  const uint32_t* texels = paint.tex ? paint.tex->argb.data() : nullptr;
  // Vertex colours as planes over the screen, like the texture coordinates.
  struct Plane {
    double at0, dx, dy;
  } shade[4] = {};
  if (paint.shaded) {
    // Alpha first: the channels in ARGB order.
    const double f0[4] = {p0.a, p0.r, p0.g, p0.b}, f1[4] = {p1.a, p1.r, p1.g, p1.b}, f2[4] = {p2.a, p2.r, p2.g, p2.b};
    for (int k = 0; k < 4; ++k)
      shade[k] = {f0[k], ((f1[k] - f0[k]) * (p2.y - p0.y) - (f2[k] - f0[k]) * (p1.y - p0.y)) / area,
                  ((f2[k] - f0[k]) * (p1.x - p0.x) - (f1[k] - f0[k]) * (p2.x - p0.x)) / area};
  }

  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    int xa = xLo, xb = xHi;
    for (const Edge& e : edges) {
      const double k = e.b * yc + e.c;
      if (e.a == 0) {
        if (k < 0 || (k == 0 && !e.owns)) xa = xb + 1;
        continue;
      }
      const double at = -k / e.a - 0.5;  // x (pixel index) whose centre is on the edge
      if (e.a > 0)
        xa = std::max(xa, e.owns ? int(std::ceil(at)) : int(std::floor(at)) + 1);
      else
        xb = std::min(xb, e.owns ? int(std::floor(at)) : int(std::ceil(at)) - 1);
    }
    if (xa > xb) continue;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + size_t(y) * size_t(dst->pitch));
    if (paint.shaded) {
      // The span's colours in 16.16 fixed point, blended like a copy a
      // chunk at a time. Centres inside the triangle keep each channel
      // between its vertex values; the clamp only catches rounding.
      constexpr int Chunk = 256;
      uint32_t colours[Chunk];
      const double dx = xa + 0.5 - p0.x, dy = yc - p0.y;
      int32_t c[4], dc[4];
      for (int k = 0; k < 4; ++k) {
        c[k] = int32_t(std::clamp(shade[k].at0 + shade[k].dx * dx + shade[k].dy * dy, -1.0, 256.0) * 65536.0) + 0x8000;
        dc[k] = int32_t(std::clamp(shade[k].dx, -32767.0, 32767.0) * 65536.0);
      }
      Paint plain = paint;
      plain.white = true;
      // A fade (one colour, alpha changing) steps only its alpha.
      const bool fade = dc[1] == 0 && dc[2] == 0 && dc[3] == 0;
      const uint32_t rgb = fade ? uint32_t(std::clamp(c[1], 0, 255 << 16) >> 16) << 16 |
                                      uint32_t(std::clamp(c[2], 0, 255 << 16) >> 16) << 8 |
                                      uint32_t(std::clamp(c[3], 0, 255 << 16) >> 16)
                                : 0;
      for (int x = xa; x <= xb; x += Chunk) {
        const int n = std::min(Chunk, xb - x + 1);
        if (fade) {
          for (int i = 0; i < n; ++i, c[0] += dc[0])
            colours[i] = uint32_t(std::clamp(c[0], 0, 255 << 16) >> 16) << 24 | rgb;
        } else {
          for (int i = 0; i < n; ++i) {
            uint32_t px = 0;
            for (int k = 0; k < 4; ++k) {
              px = px << 8 | uint32_t(std::clamp(c[k], 0, 255 << 16) >> 16);
              c[k] += dc[k];
            }
            colours[i] = px;
          }
        }
        CopyRow(row + x, colours, n, plain);
      }
      continue;
    }
    if (!texels) {
      for (int x = xa; x <= xb; ++x) Put(row[x], paint.r, paint.g, paint.b, paint.a, paint.mode);
      continue;
    }
    const double xc = xa + 0.5;
    float u = float(p0.u * tw + dudx * (xc - p0.x) + dudy * (yc - p0.y));
    float v = float(p0.v * th + dvdx * (xc - p0.x) + dvdy * (yc - p0.y));
    const float du = float(dudx), dv = float(dvdx);
    // Clamped before truncation: the same as floor inside the texture, and
    // no call to floorf per pixel.
    const float maxU = float(texW) - 0.5f, maxV = float(texH) - 0.5f;
    // The span's texels gathered, then blended like a copy, a chunk at a time.
    constexpr int Chunk = 256;
    uint32_t texelsOfSpan[Chunk];
    // Upright art (a scaled or mirrored sprite) reads one texture row per
    // screen row: its columns step in 16.16 fixed point.
    const bool upright = dvdx == 0;
    const uint32_t* texRow = texels + size_t(int(std::min(std::max(v, 0.0f), maxV))) * size_t(texW);
    for (int x = xa; x <= xb; x += Chunk) {
      const int n = std::min(Chunk, xb - x + 1);
      if (upright && std::fabs(du) < 65536.0f && std::fabs(u) < 32768.0f && std::fabs(u + du * float(n)) < 32768.0f) {
        int32_t uf = int32_t(u * 65536.0f);
        const int32_t duf = int32_t(du * 65536.0f), maxUf = (texW - 1) << 16;
        for (int i = 0; i < n; ++i, uf += duf) texelsOfSpan[i] = texRow[std::clamp(uf, 0, maxUf) >> 16];
        u += du * float(n);
      } else {
        for (int i = 0; i < n; ++i, u += du, v += dv) {
          const int tx = int(std::min(std::max(u, 0.0f), maxU)), ty = int(std::min(std::max(v, 0.0f), maxV));
          texelsOfSpan[i] = texels[size_t(ty) * size_t(texW) + size_t(tx)];
        }
      }
      CopyRow(row + x, texelsOfSpan, n, paint);
    }
  }
}

// The registered pixels of `texture`, or null.
const Pixels* KnownPixels(SDL_Texture* texture) {
  if (!texture) return nullptr;
  auto it = S().textures.find(texture);
  return it != S().textures.end() ? &it->second : nullptr;
}

// The blend modes drawn here (the others are left to SDL).
bool Blends(SDL_BlendMode mode) {
  // Put implements just these three.
  return mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The renderer's target when it is a window surface drawn 1:1, with its clip.
SDL_Surface* Target(SDL_Renderer* r, SDL_Rect& clip) {
  // Each test rules out a case where vertex coordinates are not plain surface pixels, or where the
  // surface is not what SDL would draw to. Null sends the caller to SDL.
  if (!SoftwareRaster::IsSoftware(r) || SDL_GetRenderTarget(r)) return nullptr;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  if (sx != 1 || sy != 1) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(r);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return nullptr;
  const Uint32 format = surface->format->format;
  // Both formats are 32 bits with the colours in the same places; in RGB888 the top byte is
  // unused, so writing alpha there does no harm.
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  SDL_Rect view;
  SDL_RenderGetViewport(r, &view);
  if (view.x != 0 || view.y != 0 || view.w != surface->w || view.h != surface->h) return nullptr;
  clip = {0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(r)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(r, &c);
    // An empty clip is not the same as null: the caller then draws nothing instead of turning to
    // SDL.
    if (!SDL_IntersectRect(&clip, &c, &clip)) clip = {0, 0, 0, 0};
  }
  return surface;
}
}  // namespace

bool SoftwareRaster::IsSoftware(SDL_Renderer* renderer) {
  State& s = S();
  // The answer is cached because every draw asks. A null renderer or a failed query counts as not
  // software.
  if (renderer != s.probed) {
    SDL_RendererInfo info;
    s.software =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    s.probed = renderer;
  }
  return s.software;
}

void SoftwareRaster::RegisterPixels(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* argb) {
  if (!texture || !argb || !IsSoftware(renderer) || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  Pixels p;
  p.width = argb->w;
  p.height = argb->h;
  p.owned.resize(size_t(p.width) * size_t(p.height));
  SDL_LockSurface(argb);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.owned[size_t(y) * size_t(p.width)],
                static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch), size_t(p.width) * 4);
  SDL_UnlockSurface(argb);
  p.argb = p.owned;
  S().textures[texture] = std::move(p);
}

bool SoftwareRaster::RegisterTexturePixels(SDL_Renderer* renderer, SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!texture || !IsSoftware(renderer) || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  // The software renderer's lock hands out the texture's own surface and
  // its unlock copies nothing, so the pointer stays good until the texture goes.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_UnlockTexture(texture);
  if (!pixels || pitch != w * 4) return false;
  Pixels p;
  p.width = w;
  p.height = h;
  p.argb = std::span<const uint32_t>(static_cast<const uint32_t*>(pixels), size_t(w) * size_t(h));
  S().textures[texture] = std::move(p);
  return true;
}

// Needed when a texture goes away: a new one at the same address would otherwise be drawn with the
// old pixels.
void SoftwareRaster::ForgetPixels(SDL_Texture* texture) { S().textures.erase(texture); }

void SoftwareRaster::ForgetAll() {
  S().textures.clear();
  S().probed = nullptr;  // the next renderer may take the old one's address
}

void SoftwareRaster::DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int vertexCount, const int* indices, int indexCount) {
  if (!renderer || !vertices || vertexCount <= 0) return;
  const int count = indices ? indexCount : vertexCount;
  auto vertexAt = [&](int i) -> const SDL_Vertex* {
    const int k = indices ? indices[i] : i;
    return k >= 0 && k < vertexCount ? &vertices[k] : nullptr;
  };
  const Pixels* pixels = KnownPixels(texture);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (texture)
    SDL_GetTextureBlendMode(texture, &mode);
  else
    SDL_GetRenderDrawBlendMode(renderer, &mode);
  const bool modeKnown = Blends(mode);
  // Untextured triangles shade between their vertex colours here; textured
  // ones whose colour changes across them are left to SDL.
  bool whole = count % 3 == 0, uniform = true;
  for (int i = 0; whole && i + 2 < count; i += 3) {
    const SDL_Vertex *a = vertexAt(i), *b = vertexAt(i + 1), *c = vertexAt(i + 2);
    whole = a && b && c;
    uniform = uniform && whole && SameColour(a->color, b->color) && SameColour(a->color, c->color);
  }
  SDL_Rect clip;
  SDL_Surface* target = !whole || !modeKnown || (texture && (!pixels || !uniform)) ? nullptr : Target(renderer, clip);
  if (!target) {
    SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  SDL_RenderFlush(renderer);  // what SDL has queued lies underneath
  if (clip.w <= 0 || clip.h <= 0) return;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  Paint paint;
  paint.tex = pixels;
  paint.mode = mode;
  for (int i = 0; i + 2 < count; i += 3) {
    const SDL_Vertex *a = vertexAt(i), *b = vertexAt(i + 1), *c = vertexAt(i + 2);
    const SDL_Color& col = a->color;
    paint.r = col.r;
    paint.g = col.g;
    paint.b = col.b;
    paint.a = col.a;
    paint.white = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
    paint.shaded = !texture && !(SameColour(col, b->color) && SameColour(col, c->color));
    if (!paint.shaded && col.a == 0 && mode != SDL_BLENDMODE_NONE) continue;
    auto point = [](const SDL_Vertex* p) {
      return Point{p->position.x,      p->position.y,      p->tex_coord.x,     p->tex_coord.y,
                   double(p->color.r), double(p->color.g), double(p->color.b), double(p->color.a)};
    };
    Fill(target, clip, point(a), point(b), point(c), paint);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void SoftwareRaster::Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
  const Pixels* pixels = KnownPixels(texture);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (texture) SDL_GetTextureBlendMode(texture, &mode);
  const bool modeKnown = Blends(mode);
  SDL_Rect clip;
  SDL_Surface* target = pixels && modeKnown && src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 &&
                                src.x + src.w <= pixels->width && src.y + src.h <= pixels->height
                            ? Target(renderer, clip)
                            : nullptr;
  if (!target) {
    SDL_RenderCopy(renderer, texture, &src, &dst);
    return;
  }
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  if (src.w != dst.w || src.h != dst.h) {
    // Scaled (a picture in a size animation): two triangles here, nearest
    // texel, instead of SDL's stretch through a temporary surface.
    const float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
    const float u0 = float(src.x) / float(pixels->width), v0 = float(src.y) / float(pixels->height);
    const float u1 = float(src.x + src.w) / float(pixels->width), v1 = float(src.y + src.h) / float(pixels->height);
    const SDL_Color c = {r, g, b, a};
    const SDL_Vertex v[4] = {{{x0, y0}, c, {u0, v0}}, {{x1, y0}, c, {u1, v0}}, {{x1, y1}, c, {u1, v1}},
                             {{x0, y1}, c, {u0, v1}}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(renderer, texture, v, 4, indices, 6);
    return;
  }
  SDL_RenderFlush(renderer);
  SDL_Rect area;
  if (!SDL_IntersectRect(&dst, &clip, &area)) return;
  Paint paint;
  paint.mode = mode;
  paint.r = r;
  paint.g = g;
  paint.b = b;
  paint.a = a;
  paint.white = r == 255 && g == 255 && b == 255 && a == 255;
  if (a == 0 && mode != SDL_BLENDMODE_NONE) return;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const int sx = src.x + (area.x - dst.x), sy = src.y + (area.y - dst.y);
  for (int y = 0; y < area.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            size_t(area.y + y) * size_t(target->pitch)) +
                area.x;
    CopyRow(row, &pixels->argb[size_t(sy + y) * size_t(pixels->width) + size_t(sx)], area.w, paint);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}
