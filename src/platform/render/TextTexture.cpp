#include "platform/render/TextTexture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

namespace {
// Rows per band, and the narrowest run of empty or opaque columns that is
// worth a copy call of its own (narrower ones are blended with their
// neighbours: a copy call costs about what blending a few hundred pixels does).
constexpr int BandRows = 8;
constexpr int MinRun = 32;

enum class Kind : uint8_t { Empty, Opaque, Mixed };
struct Run {
  int x0, x1;
  Kind kind;
};

Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

TextTexture::~TextTexture() {
  if (!sdl) return;
  SoftwareRaster::ForgetPixels(sdl);
  if (TextureCache::renderer()) SDL_DestroyTexture(sdl);
}

std::vector<TextTexture::Part> TextTexture::FindParts(const uint32_t* pixels, int width, int height, int pitch) {
  std::vector<Part> out;
  if (!pixels || width <= 0 || height <= 0) return out;
  std::vector<uint8_t> any(static_cast<size_t>(width)), all(static_cast<size_t>(width));
  std::vector<Run> runs, merged;
  // Parts of the band above, still open to grow downwards: (run, index in out).
  std::vector<std::pair<Run, size_t>> open, next;
  for (int y0 = 0; y0 < height; y0 += BandRows) {
    const int y1 = std::min(height, y0 + BandRows);
    std::fill(any.begin(), any.end(), 0);
    std::fill(all.begin(), all.end(), 1);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = pixels + size_t(y) * size_t(pitch);
      for (int x = 0; x < width; ++x) {
        const uint32_t a = row[x] >> 24;
        any[size_t(x)] |= a != 0;
        all[size_t(x)] &= a == 255;
      }
    }
    runs.clear();
    for (int x = 0; x < width; ++x) {
      const Kind k = !any[size_t(x)] ? Kind::Empty : all[size_t(x)] ? Kind::Opaque : Kind::Mixed;
      if (runs.empty() || runs.back().kind != k)
        runs.push_back({x, x + 1, k});
      else
        runs.back().x1 = x + 1;
    }
    // Short runs inside the band join the blended ones; empty ends are dropped whatever their length.
    for (Run& r : runs)
      if (r.kind != Kind::Mixed && r.x1 - r.x0 < MinRun && !(r.kind == Kind::Empty && (r.x0 == 0 || r.x1 == width)))
        r.kind = Kind::Mixed;
    merged.clear();
    for (const Run& r : runs) {
      if (!merged.empty() && merged.back().kind == r.kind)
        merged.back().x1 = r.x1;
      else
        merged.push_back(r);
    }
    next.clear();
    for (const Run& r : merged) {
      if (r.kind == Kind::Empty) continue;
      auto same = std::find_if(open.begin(), open.end(), [&](const auto& o) {
        return o.first.x0 == r.x0 && o.first.x1 == r.x1 && o.first.kind == r.kind;
      });
      if (same != open.end()) {
        out[same->second].h += y1 - y0;
        next.push_back(*same);
      } else {
        out.push_back({r.x0, y0, r.x1 - r.x0, y1 - y0, r.kind == Kind::Opaque});
        next.push_back({r, out.size() - 1});
      }
    }
    std::swap(open, next);
  }
  return out;
}

void TextTexture::Draw(SDL_Renderer* renderer, float x, float y, float w, float h, Color mod) const {
  if (!sdl || !renderer || w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
  const Uint8 alpha = Byte(mod.a);
  if (alpha == 0) return;
  SDL_SetTextureColorMod(sdl, Byte(mod.r), Byte(mod.g), Byte(mod.b));
  SDL_SetTextureAlphaMod(sdl, alpha);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  if (!SoftwareRaster::IsSoftware(renderer) || parts.empty()) {
    const SDL_FRect d = {x, y, w, h};
    SDL_RenderCopyF(renderer, sdl, nullptr, &d);
    return;
  }
  // Part edges are rounded in output pixels, so the parts of a scaled copy meet without gaps.
  const float kx = w / float(width), ky = h / float(height);
  const bool unscaled = std::fabs(kx - 1) < 1e-4f && std::fabs(ky - 1) < 1e-4f;
  auto copy = [&](const Part& p) {
    const int x0 = int(std::lround(x + float(p.x) * kx)), x1 = int(std::lround(x + float(p.x + p.w) * kx));
    const int y0 = int(std::lround(y + float(p.y) * ky)), y1 = int(std::lround(y + float(p.y + p.h) * ky));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect s = {p.x, p.y, p.w, p.h}, d = {x0, y0, x1 - x0, y1 - y0};
    // 1:1 copies are blended here from the registered pixels (several times faster than SDL's blit).
    if (unscaled)
      SoftwareRaster::Copy(renderer, sdl, s, d);
    else
      SDL_RenderCopy(renderer, sdl, &s, &d);
  };
  // Parts never overlap: blended ones first, then the opaque ones with one blend mode change.
  const bool fullAlpha = alpha == 255;
  for (const Part& p : parts)
    if (!p.opaque || !fullAlpha) copy(p);
  if (!fullAlpha) return;
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
  for (const Part& p : parts)
    if (p.opaque) copy(p);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
}
