#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {
struct Source {
  bool loaded = false, failed = false, svg = false;
  std::string bytes;
  std::string origin;  // file name or bundle key, for messages
  float naturalW = 0, naturalH = 0;
  std::map<int, Texture> bySide;  // SVG: longest side -> texture; PNG: one entry at 0
};

struct State {
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, Source, std::less<>> sources;
  std::map<std::string, std::string, std::less<>> fromBytes;
  int rasterCount = 0;
  uint64_t generation = 1;
};
State& S() {
  static State s;
  return s;
}

bool LooksLikePng(const std::string& b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG", 4) == 0; }

// Reads the number of an attribute of the <svg> element ("720", "720px").
bool SvgAttr(const std::string& tag, const char* name, float& out) {
  std::string key = std::string(" ") + name + "=";
  size_t p = tag.find(key);
  if (p == std::string::npos) return false;
  p += key.size();
  if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
  char* end = nullptr;
  float v = std::strtof(tag.c_str() + p + 1, &end);
  if (end == tag.c_str() + p + 1 || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

// The size nanosvg gives the picture: width/height attributes, else the view box.
bool SvgNaturalSize(const std::string& text, float& w, float& h) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = text.find('>', start);
  if (end == std::string::npos) return false;
  std::string tag = text.substr(start, end - start);
  for (char& c : tag)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  if (SvgAttr(tag, "width", w) && SvgAttr(tag, "height", h)) return true;
  size_t vb = tag.find(" viewBox=");
  if (vb == std::string::npos) return false;
  float x, y;
  return std::sscanf(tag.c_str() + vb + 10, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) == 4 && std::isfinite(w) &&
         std::isfinite(h) && w > 0 && h > 0;
}

bool Load(std::string_view path, Source& src, std::string& problem) {
  State& s = S();
  if (auto it = s.fromBytes.find(path); it != s.fromBytes.end()) {
    src.bytes = it->second;
    src.origin = "bundle art " + std::string(path);
  } else {
    std::string base = Files::Join(Files::Join(Files::PackageDir(), "Resources"), path);
    bool hasExt = path.size() > 4 && (path.ends_with(".svg") || path.ends_with(".png"));
    const std::string candidates[] = {hasExt ? base : base + ".svg", hasExt ? std::string() : base + ".png"};
    std::string why;
    for (const std::string& c : candidates) {
      if (c.empty()) continue;
      if (Files::ReadFile(c, src.bytes, TextureCache::MaxFileBytes, &why)) {
        src.origin = c;
        break;
      }
      if (Files::Exists(c)) {
        problem = "image " + c + ": " + why;
        return false;
      }
    }
    if (src.origin.empty()) {
      problem = "image not found: \"" + std::string(path) + "\" (looked for " + base + ".svg and .png)";
      return false;
    }
  }
  if (!TextureCache::CheckImage(src.bytes, src.naturalW, src.naturalH, problem)) {
    problem = "image " + src.origin + ": " + problem;
    return false;
  }
  src.svg = !LooksLikePng(src.bytes);
  return true;
}

// Every pixel fully covered: such art can be copied without blending.
bool IsOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}

Texture MakeTexture(Source& src, int longestSide) {
  State& s = S();
  Texture t;
  SDL_Renderer* renderer = TextureCache::renderer();
  if (!renderer) return t;
  SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), int(src.bytes.size()));
  SDL_Surface* surface;
  if (src.svg) {
    bool wide = src.naturalW >= src.naturalH;
    surface = IMG_LoadSizedSVG_RW(rw, wide ? longestSide : 0, wide ? 0 : longestSide);
  } else {
    surface = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  if (!surface) {
    Log::Once("image raster " + src.origin, "cannot read image ", src.origin, ": ", IMG_GetError());
    return t;
  }
  ++s.rasterCount;
  if (!src.svg) {
    src.naturalW = float(surface->w);
    src.naturalH = float(surface->h);
  }
  t.opaque = IsOpaque(surface);
  t.sdl = SDL_CreateTextureFromSurface(renderer, surface);
  t.width = surface->w;
  t.height = surface->h;
  t.naturalWidth = src.naturalW;
  t.naturalHeight = src.naturalH;
  SDL_FreeSurface(surface);
  if (t.sdl) {
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
  }
  return t;
}

Source* Find(std::string_view path) {
  State& s = S();
  auto it = s.sources.find(path);
  if (it == s.sources.end()) it = s.sources.emplace(std::string(path), Source{}).first;
  Source& src = it->second;
  if (!src.loaded && !src.failed) {
    std::string problem;
    src.loaded = Load(path, src, problem);
    src.failed = !src.loaded;
    if (src.failed) Log::Once("image " + std::string(path), problem);
  }
  return src.failed ? nullptr : &src;
}
}  // namespace

bool TextureCache::CheckImage(const std::string& bytes, float& width, float& height, std::string& problem) {
  if (LooksLikePng(bytes)) {
    // The IHDR chunk: width and height, big-endian, at bytes 16..23.
    if (bytes.size() < 24) return problem = "PNG shorter than its header", false;
    auto be32 = [&](size_t at) {
      return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
             uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(MaxSide) || h > uint32_t(MaxSide))
      return problem = "PNG of " + std::to_string(w) + "x" + std::to_string(h) + " px (at most " +
                       std::to_string(MaxSide) + " a side)",
             false;
    width = 0;  // known once decoded
    height = 0;
    return true;
  }
  if (!SvgNaturalSize(bytes, width, height)) return problem = "SVG without a size (width/height or viewBox)", false;
  if (std::max(width, height) > float(MaxSide))
    return problem = "SVG declares " + std::to_string(int(std::min(width, 1e9f))) + "x" +
                     std::to_string(int(std::min(height, 1e9f))) + " px (at most " + std::to_string(MaxSide) +
                     " a side)",
           false;
  return true;
}

int TextureCache::BucketFor(int side) {
  // Eighth-octave steps: at most 12.5% larger than asked, and a zoom from
  // half to full size rasterises at most eight times.
  side = std::clamp(side, 8, 4096);
  int pow2 = 8;
  while (pow2 < side) pow2 <<= 1;
  int step = std::max(1, pow2 / 8);
  return std::min(4096, (side + step - 1) / step * step);
}

const Texture* TextureCache::Get(std::string_view path, int pixelWidth, int pixelHeight) {
  if (path.empty()) return nullptr;
  Source* src = Find(path);
  if (!src) return nullptr;
  int key = 0;
  if (src->svg) {
    float natLong = std::max(src->naturalW, src->naturalH);
    float scale = 1;
    if (pixelWidth > 0 || pixelHeight > 0)
      scale = std::max(pixelWidth > 0 ? pixelWidth / src->naturalW : 0.0f,
                       pixelHeight > 0 ? pixelHeight / src->naturalH : 0.0f);
    if (!std::isfinite(scale)) scale = 1;
    int wanted = int(std::clamp(std::ceil(natLong * scale - 0.01f), 1.0f, float(MaxSide)));
    int natural = int(std::ceil(natLong - 0.01f));
    // Art drawn at its own size (the usual case) gets exact pixels: a 1:1 copy is the fastest draw.
    key = wanted == natural ? natural : BucketFor(wanted);
  }
  auto it = src->bySide.find(key);
  if (it == src->bySide.end()) {
    Texture t = MakeTexture(*src, key);
    if (!t.sdl) return nullptr;
    it = src->bySide.emplace(key, t).first;
  }
  return &it->second;
}

bool TextureCache::NaturalSize(std::string_view path, float& width, float& height) {
  Source* src = path.empty() ? nullptr : Find(path);
  if (!src) return false;
  if (!src->svg && src->naturalW == 0 && !Get(path)) return false;
  width = src->naturalW;
  height = src->naturalH;
  return true;
}

void TextureCache::LoadFromBytes(std::string key, std::string bytes) {
  State& s = S();
  if (auto it = s.sources.find(key); it != s.sources.end()) {
    for (auto& [side, t] : it->second.bySide) SDL_DestroyTexture(t.sdl);
    s.sources.erase(it);
  }
  s.fromBytes[std::move(key)] = std::move(bytes);
}

bool TextureCache::Check(std::string_view path, std::string& problem) {
  Source probe;
  return !path.empty() && Load(path, probe, problem);
}

bool TextureCache::Has(std::string_view path) { return !path.empty() && Find(path) != nullptr; }

uint64_t TextureCache::generation() { return S().generation; }

void TextureCache::Clear() {
  State& s = S();
  ++s.generation;
  for (auto& [path, src] : s.sources)
    for (auto& [side, t] : src.bySide) SDL_DestroyTexture(t.sdl);
  s.sources.clear();
}

int TextureCache::rasterCount() { return S().rasterCount; }

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
  State& s = S();
  if (s.renderer != renderer && s.renderer && renderer) Clear();
  if (s.renderer != renderer) ++s.generation;
  s.renderer = renderer;
}

SDL_Renderer* TextureCache::renderer() {
  if (S().renderer) return S().renderer;
  // Before the first render phase (a label measured while a screen loads).
  Engine* e = Engine::Current();
  return e ? e->window().sdlRenderer() : nullptr;
}
