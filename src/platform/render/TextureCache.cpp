#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/WorkerThreads.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/SoftwareRaster.h"

namespace {
struct Source {
  bool loaded = false, failed = false, svg = false;
  std::string bytes;
  std::string origin;  // file name or bundle key, for messages
  float naturalW = 0, naturalH = 0;
  uint64_t hash = 0;  // SVG: RasterDiskCache::Hash of `bytes`
  std::map<int, Texture> bySide;                       // SVG: longest side -> texture; PNG: one entry at 0
  std::map<std::pair<int, uint32_t>, Texture> tinted;  // (side, 0xRRGGBB) -> tinted copy
  // Not owned: these point at other entries of State::sources, so a stack must go when one of its
  // pieces does.
  std::vector<Source*> layers;                         // a stack ("a|b"): its pieces, bottom first
};

// A size of art rasterised by the worker: what it reads is its own copy,
// so the cache may drop or replace the source meanwhile.
struct LaterJob {
  std::string path;
  int side = 0;
  uint32_t tint = 0xffffff;
  uint64_t epoch = 0;
  std::vector<Source> pieces;  // one, or a stack's pieces bottom first
  Source source;               // layers point into `pieces` for a stack
  SDL_Surface* surface = nullptr;
  Texture t;
  int rasters = 0;
  std::string error;
};

struct State {
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, Source, std::less<>> sources;
  std::map<std::string, std::string, std::less<>> fromBytes;
  int rasterCount = 0;
  uint64_t generation = 1;
  uint64_t releaseAfter = 0;  // a frame after whose drawing ReleaseUnusedSince runs; 0: none
  // The worker of real-time runs: new sizes of art already shown are made
  // there while the nearest size made stands in (see Lookup).
  uint64_t epoch = 1;  // bumped whenever sources are dropped or replaced
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::unique_ptr<LaterJob>> queue;
  std::vector<std::unique_ptr<LaterJob>> finished;
  std::set<std::tuple<std::string, int, uint32_t>, std::less<>> pending;  // main thread only
  std::atomic<bool> anyFinished{false};
  uint64_t adopted = 0;  // worker results made into textures, main thread only
  uint64_t adoptFrame = 0;     // the frame adoptedPixels counts for
  size_t adoptedPixels = 0;    // pixels made into textures in that frame
  bool madeSize = false;       // a texture was made since the last Trim
  std::thread worker;
  bool stop = false;
  ~State() { StopWorker(); }
  void StopWorker() {
    if (!worker.joinable()) return;
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    worker.join();
    stop = false;
    for (auto& j : finished) SDL_FreeSurface(j->surface);
    finished.clear();
    queue.clear();
    pending.clear();
    anyFinished = false;
  }
};
State& S() {
  static State s;
  return s;
}

// Set on the threads of Prepare and of the real-time worker: those may
// take the time to write a raster to the disk cache themselves.
thread_local bool t_onWorker = false;

bool LooksLikePng(const std::string& b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG", 4) == 0; }

// Reads the number of an attribute of the <svg> element ("720", "720px").
bool SvgAttr(const std::string& tag, const char* name, float& out) {
  // The leading space keeps "width" from matching inside "stroke-width"; SvgNaturalSize turns line
  // breaks and tabs into spaces for the same search.
  std::string key = std::string(" ") + name + "=";
  size_t p = tag.find(key);
  if (p == std::string::npos) return false;
  p += key.size();
  if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
  char* end = nullptr;
  // strtof stops at the first character that is not part of the number, so "720px" gives 720; a
  // value that is zero, negative or not finite counts as absent.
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
  // The offset 10 skips the 9 characters of " viewBox=" and the opening quote. The four numbers
  // may be parted by spaces or commas, and the last two overwrite a width that was read without a
  // usable height.
  return std::sscanf(tag.c_str() + vb + 10, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) == 4 && std::isfinite(w) &&
         std::isfinite(h) && w > 0 && h > 0;
}

Source* Find(std::string_view path);

// After a screen change or a load (under its cover): the pictures just freed
// lie in the middle of the heap, which glibc gives back only from its top.
void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

uint64_t Now() {
  Engine* e = Engine::Current();
  return e ? e->frame() : 0;
}

// A stack of art of one size ("Map/x/mid|Map/x/lanes") is composed once.
bool LoadStack(std::string_view path, Source& src) {
  // For "a|b" the first round takes "a" and moves `start` to 2; the second finds no bar, takes "b"
  // and ends the loop.
  size_t start = 0;
  while (start <= path.size()) {
    size_t bar = path.find('|', start);
    std::string_view piece = path.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    Source* part = Find(piece);
    if (!part) return false;
    // Pieces are rasterised at one longest side and laid over each other pixel by pixel, so equal
    // natural sizes are what makes their surfaces match.
    if (!src.layers.empty() && (!part->svg || part->naturalW != src.naturalW || part->naturalH != src.naturalH)) {
      Log::Once("image " + std::string(path), "cannot stack \"", piece, "\": not SVG art of the first piece's size");
      return false;
    }
    if (src.layers.empty()) {
      src.svg = part->svg;
      src.naturalW = part->naturalW;
      src.naturalH = part->naturalH;
    }
    src.layers.push_back(part);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  src.origin = "stack " + std::string(path);
  return src.svg;
}

bool Load(std::string_view path, Source& src, std::string& problem) {
  if (path.find('|') != std::string_view::npos) return LoadStack(path, src);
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
  if (src.svg) src.hash = RasterDiskCache::Hash(src.bytes);
  return true;
}

constexpr int MinBlockedSide = 256;

// Fills `t.opaque` (every pixel fully covered: such art can be copied
// without blending) and, for large art, its block map; multiplies the
// colours by `tint` (0xRRGGBB, white = none) on the way. `surface` is
// ARGB8888.
void Analyse(SDL_Surface* surface, uint32_t tint, Texture& t) {
  t.opaque = true;
  t.blocks = {};
  const bool blocked = surface->w >= MinBlockedSide && surface->h >= MinBlockedSide;
  SDL_LockSurface(surface);
  const uint32_t tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
  const int B = TextureBlocks::Size;
  if (blocked) {
    // Rounded up, so a partly filled block at the right or bottom edge still has an entry.
    t.blocks.cols = (surface->w + B - 1) / B;
    t.blocks.rows = (surface->h + B - 1) / B;
    t.blocks.kind.assign(size_t(t.blocks.cols) * size_t(t.blocks.rows), TextureBlocks::Empty);
  }
  // Per block: seen a covered pixel (bit 0), seen a not fully covered one (bit 1).
  std::vector<uint8_t> seen(t.blocks.kind.size(), 0);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = row[x];  // ARGB8888
      const uint32_t a = p >> 24;
      // Alpha stays as it is and each colour channel is scaled: a channel of 200 with a tint of
      // 128 becomes 200 * 128 / 255 = 100.
      if (tint != 0xffffff)
        row[x] = (a << 24) | ((((p >> 16) & 0xff) * tr / 255) << 16) | ((((p >> 8) & 0xff) * tg / 255) << 8) |
                 ((p & 0xff) * tb / 255);
      if (a != 255) t.opaque = false;
      if (blocked)
        seen[size_t(y / B) * size_t(t.blocks.cols) + size_t(x / B)] |= uint8_t((a != 0 ? 1 : 0) | (a != 255 ? 2 : 0));
    }
  }
  SDL_UnlockSurface(surface);
  // A block with just bit 0 is fully covered, with just bit 1 fully clear. A single
  // half-transparent pixel sets both bits, which gives 3 and makes the block Mixed.
  for (size_t i = 0; i < seen.size(); ++i)
    t.blocks.kind[i] = seen[i] == 1   ? TextureBlocks::Opaque
                       : seen[i] == 2 ? TextureBlocks::Empty
                                      : TextureBlocks::Mixed;
}

SDL_Surface* Decode(const Source& src, int longestSide, int& rasters, std::string& error);

// `top` over `base` (both ARGB8888, one size), straight alpha: the pixels
// the two would give drawn one after the other over anything opaque.
void ComposeOver(SDL_Surface* base, SDL_Surface* top) {
  SDL_LockSurface(base);
  SDL_LockSurface(top);
  for (int y = 0; y < base->h && y < top->h; ++y) {
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(base->pixels) + size_t(y) * size_t(base->pitch));
    auto* t = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(top->pixels) + size_t(y) * size_t(top->pitch));
    for (int x = 0; x < base->w && x < top->w; ++x) {
      const uint32_t sa = t[x] >> 24;
      if (sa == 0) continue;
      const uint32_t da = d[x] >> 24;
      // With the clear top pixels skipped above, taking the top pixel over a clear base also
      // guarantees that `oa` below is never zero when it divides.
      if (sa == 255 || da == 0) {
        d[x] = t[x];
        continue;
      }
      // Out alpha and colour, in 0..255 x 255 units.
      const uint32_t oa = sa * 255 + da * (255 - sa);
      auto channel = [&](int shift) {
        uint32_t sc = (t[x] >> shift) & 0xff, dc = (d[x] >> shift) & 0xff;
        return (sc * sa * 255 + dc * da * (255 - sa) + oa / 2) / oa;
      };
      d[x] = ((oa + 127) / 255) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
  }
  SDL_UnlockSurface(top);
  SDL_UnlockSurface(base);
}

// Every texture of the cache goes this way: its pixels kept for software
// drawing go with it.
void DestroyTexture(Texture& t) {
  SoftwareRaster::ForgetPixels(t.sdl);
  SDL_DestroyTexture(t.sdl);
  t.sdl = nullptr;
}

// The art of `src` at `longestSide` (SVG; a stack composed bottom to top)
// or its own size (PNG), ARGB8888, with `t`'s pixel facts filled and
// `tint` applied. Touches nothing shared (no log, no counter, no
// renderer), so workers may run it. Null with `error` when it cannot be read.
SDL_Surface* BuildSurface(const Source& src, int longestSide, uint32_t tint, Texture& t, int& rasters,
                          std::string& error) {
  SDL_Surface* surface = nullptr;
  if (src.layers.empty()) {
    surface = Decode(src, longestSide, rasters, error);
  } else {
    for (const Source* piece : src.layers) {
      SDL_Surface* part = Decode(*piece, longestSide, rasters, error);
      if (!part) {
        SDL_FreeSurface(surface);
        return nullptr;
      }
      if (!surface) {
        surface = part;
        continue;
      }
      ComposeOver(surface, part);
      SDL_FreeSurface(part);
    }
  }
  if (surface) Analyse(surface, tint, t);
  return surface;
}

// A texture of `surface`'s pixels. On the software renderer a streaming
// texture, whose own pixels the software drawing reads: one copy of the
// pixels instead of two.
SDL_Texture* CreateTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (SoftwareRaster::IsSoftware(renderer)) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) == 0 &&
        SoftwareRaster::RegisterTexturePixels(renderer, t))
      return t;
    if (t) SDL_DestroyTexture(t);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (t) SoftwareRaster::RegisterPixels(renderer, t, surface);
  return t;
}

// Main thread: the texture of a built surface (which it frees), counted and
// logged as a rasterisation of `src`.
Texture FinishTexture(Source& src, SDL_Surface* surface, Texture t, int rasters, const std::string& error) {
  State& s = S();
  s.rasterCount += rasters;
  if (!surface) {
    Log::Once("image raster " + src.origin, error);
    return {};
  }
  if (!src.svg) {
    src.naturalW = float(surface->w);
    src.naturalH = float(surface->h);
  }
  SDL_Renderer* renderer = TextureCache::renderer();
  t.sdl = renderer ? CreateTexture(renderer, surface) : nullptr;
  s.madeSize = true;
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

Texture MakeTexture(Source& src, int longestSide, uint32_t tint = 0xffffff) {
  if (!TextureCache::renderer()) return {};
  Texture t;
  int rasters = 0;
  std::string error;
  SDL_Surface* surface = BuildSurface(src, longestSide, tint, t, rasters, error);
  return FinishTexture(src, surface, t, rasters, error);
}

// The art at `longestSide` (SVG) or its own size (PNG), ARGB8888; null with
// `error` when it cannot be read. SVG art comes from the disk cache when an
// earlier launch (or this one) made that size; `rasters` counts the images
// made either way, so the count does not depend on when the disk cache's
// writer got to a file. Safe on any thread.
SDL_Surface* Decode(const Source& src, int longestSide, int& rasters, std::string& error) {
  if (src.svg)
    if (SDL_Surface* kept =
            RasterDiskCache::Load(src.hash, src.bytes.size(), longestSide, src.naturalW, src.naturalH)) {
      ++rasters;
      return kept;
    }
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
    error = "cannot read image " + src.origin + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) {
    error = "cannot convert image " + src.origin + ": " + SDL_GetError();
    return nullptr;
  }
  ++rasters;
  if (src.svg) RasterDiskCache::Store(src.hash, src.bytes.size(), longestSide, argb, t_onWorker);
  return argb;
}

// Whether new sizes may be made later: in real time only, so that a
// fixed-step run draws the same pictures every time.
bool Later() {
  Engine* e = Engine::Current();
  return e && !e->options().fixedStep && !e->options().steadyStep && WorkerThreads::Available() > 0;
}

void WorkerLoop() {
  t_onWorker = true;
  State& s = S();
  for (;;) {
    std::unique_ptr<LaterJob> job;
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
      if (s.stop) return;
      job = std::move(s.queue.front());
      s.queue.pop_front();
    }
    job->surface = BuildSurface(job->source, job->side, job->tint, job->t, job->rasters, job->error);
    std::lock_guard lock(s.mutex);
    s.finished.push_back(std::move(job));
    s.anyFinished = true;
  }
}

// Main thread: asks the worker for `src` at `side` (tinted), once.
void MakeLater(std::string_view path, const Source& src, int side, uint32_t tint) {
  State& s = S();
  auto key = std::tuple{std::string(path), side, tint};
  if (s.pending.count(key)) return;
  s.pending.insert(key);
  auto job = std::make_unique<LaterJob>();
  job->path = path;
  job->side = side;
  job->tint = tint;
  job->epoch = s.epoch;
  auto copyOf = [](const Source& from) {
    Source c;
    c.loaded = true;
    c.svg = from.svg;
    c.bytes = from.bytes;
    c.origin = from.origin;
    c.naturalW = from.naturalW;
    c.naturalH = from.naturalH;
    c.hash = from.hash;
    return c;
  };
  job->source = copyOf(src);
  if (!src.layers.empty()) {
    for (const Source* piece : src.layers) job->pieces.push_back(copyOf(*piece));
    for (Source& piece : job->pieces) job->source.layers.push_back(&piece);
  }
  if (!s.worker.joinable()) s.worker = std::thread(WorkerLoop);
  {
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(job));
  }
  s.wake.notify_one();
}

// Pixels of worker results made into textures in one frame: each is a new
// allocation touched page by page and a copy of its pixels (an upload on a
// GPU), about 3 ms a megapixel here; a burst of new sizes (a popup opening)
// is spread over the next frames, at least one a frame, instead of landing
// in one, and stand-ins are drawn meanwhile.
constexpr size_t AdoptPixelsPerFrame = size_t(256) << 10;

// Main thread: the worker's finished sizes become textures.
void AdoptFinished() {
  State& s = S();
  if (!s.anyFinished) return;
  const uint64_t frame = Now();
  if (frame != s.adoptFrame) {
    s.adoptFrame = frame;
    s.adoptedPixels = 0;
  }
  std::vector<std::unique_ptr<LaterJob>> done;
  {
    std::lock_guard lock(s.mutex);
    size_t taken = 0;
    for (; taken < s.finished.size(); ++taken) {
      const SDL_Surface* surface = s.finished[taken]->surface;
      const size_t pixels = surface ? size_t(surface->w) * size_t(surface->h) : 0;
      if (s.adoptedPixels > 0 && s.adoptedPixels + pixels > AdoptPixelsPerFrame) break;
      s.adoptedPixels += std::max<size_t>(pixels, 1);
    }
    done.assign(std::make_move_iterator(s.finished.begin()), std::make_move_iterator(s.finished.begin() + taken));
    s.finished.erase(s.finished.begin(), s.finished.begin() + taken);
    s.anyFinished = !s.finished.empty();
  }
  for (auto& j : done) {
    s.pending.erase(std::tuple{j->path, j->side, j->tint});
    auto it = s.sources.find(j->path);
    if (j->epoch != s.epoch || it == s.sources.end()) {
      SDL_FreeSurface(j->surface);
      continue;
    }
    Source& src = it->second;
    Texture t = FinishTexture(src, j->surface, j->t, j->rasters, j->error);
    if (!t.sdl) continue;
    t.usedFrame = Now();
    const bool placed = j->tint == 0xffffff ? src.bySide.emplace(j->side, t).second
                                            : src.tinted.emplace(std::pair{j->side, j->tint}, t).second;
    if (!placed) DestroyTexture(t);
    ++s.adopted;
  }
}

// The entry for `path`, loaded on first use, or null if it could not be loaded. A failure is
// stored too, so a missing file is not looked for on each draw. Load may come back here for the
// pieces of a stack, and `src` stays valid because map insertions don't move entries.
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
    // The casts to uint8_t stop bytes above 127 from being sign-extended where char is signed.
    auto be32 = [&](size_t at) {
      return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
             uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    uint32_t w = be32(16), h = be32(20);
    // Checked from the header, so an oversized picture is refused before memory for its pixels is
    // allocated.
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
  // A side of 300 lies under 512, so the step is 64 and the result 320. A result maps to itself,
  // which Lookup relies on to tell bucket sizes from exact ones.
  int step = std::max(1, pow2 / 8);
  return std::min(4096, (side + step - 1) / step * step);
}

namespace {
// The texture of `src` for a draw of `pixelWidth` x `pixelHeight`: its
// natural size, the size bucket, or (`exact`) that very size.
const Texture* Lookup(std::string_view path, Source* src, int pixelWidth, int pixelHeight, bool exact) {
  int key = 0;
  if (src->svg) {
    float natLong = std::max(src->naturalW, src->naturalH);
    float scale = 1;
    if (pixelWidth > 0 || pixelHeight > 0)
      scale = std::max(pixelWidth > 0 ? pixelWidth / src->naturalW : 0.0f,
                       pixelHeight > 0 ? pixelHeight / src->naturalH : 0.0f);
    if (!std::isfinite(scale)) scale = 1;
    int wanted = int(std::clamp(std::ceil(natLong * scale - 0.01f), 1.0f, float(TextureCache::MaxSide)));
    int natural = int(std::ceil(natLong - 0.01f));
    // Art drawn at its own size (the usual case) gets exact pixels: a 1:1 copy is the fastest draw.
    key = wanted == natural ? natural : TextureCache::BucketFor(wanted);
    if (exact && key != wanted) {
      int exactSizes = 0;
      for (const auto& [side, t] : src->bySide) exactSizes += side != natural && side != TextureCache::BucketFor(side);
      if (src->bySide.count(wanted) || exactSizes < TextureCache::MaxExactSizes) key = wanted;
    }
  }
  auto it = src->bySide.find(key);
  if (it == src->bySide.end() && Later() && !src->bySide.empty()) {
    // Art already shown at another size: that size stands in for the few
    // frames the worker takes, instead of this frame rasterising.
    MakeLater(path, *src, key, 0xffffff);
    auto near = src->bySide.lower_bound(key);
    if (near == src->bySide.end()) --near;
    near->second.usedFrame = Now();
    return &near->second;
  }
  if (it == src->bySide.end()) {
    // In real time this is a frame's wait: art no load prepared (--log names it).
    if (Later()) Log::Info("art made in a frame: ", path, " at ", key, " px");
    Texture t = MakeTexture(*src, key);
    if (!t.sdl) return nullptr;
    it = src->bySide.emplace(key, t).first;
  }
  it->second.usedFrame = Now();
  return &it->second;
}
}  // namespace

int TextureCache::Prepare(const std::vector<std::string>& paths) {
  if (!renderer()) return 0;
  struct Job {
    Source* src;
    int side;
    SDL_Surface* surface = nullptr;
    Texture t;
    int rasters = 0;
    std::string error;
  };
  std::vector<Job> jobs;
  for (const std::string& path : paths) {
    Source* src = path.empty() ? nullptr : Find(path);
    if (!src) continue;
    // The key Lookup gives a draw at the art's own size.
    const int side = src->svg ? int(std::ceil(std::max(src->naturalW, src->naturalH) - 0.01f)) : 0;
    if (src->bySide.count(side) ||
        std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.src == src && j.side == side; }))
      continue;
    jobs.push_back(Job{src, side, nullptr, {}, 0, {}});
  }
  // Sources are only read from here until the workers are joined.
  std::atomic<size_t> next{0};
  auto work = [&] {
    const bool wasWorker = t_onWorker;
    t_onWorker = true;
    for (size_t i; (i = next++) < jobs.size();) {
      Job& j = jobs[i];
      j.surface = BuildSurface(*j.src, j.side, 0xffffff, j.t, j.rasters, j.error);
    }
    t_onWorker = wasWorker;
  };
  const size_t workers = std::min<size_t>(jobs.size(), std::clamp<size_t>(WorkerThreads::Available(), 1, 4));
  std::vector<std::thread> threads;
  for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  int made = 0;
  for (Job& j : jobs) {
    Texture t = FinishTexture(*j.src, j.surface, j.t, j.rasters, j.error);
    if (!t.sdl) continue;
    t.usedFrame = Now();
    j.src->bySide.emplace(j.side, t);
    ++made;
  }
  ReturnFreedMemory();
  return made;
}

bool TextureCache::IsArt(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('|') != std::string_view::npos) {
    size_t start = 0;
    while (start <= path.size()) {
      size_t bar = path.find('|', start);
      if (!IsArt(path.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)))
        return false;
      if (bar == std::string_view::npos) return true;
      start = bar + 1;
    }
    return false;
  }
  if (S().fromBytes.count(path)) return true;
  std::string base = Files::Join(Files::Join(Files::PackageDir(), "Resources"), path);
  if (path.ends_with(".svg") || path.ends_with(".png")) return Files::Exists(base);
  return Files::Exists(base + ".svg") || Files::Exists(base + ".png");
}

const Texture* TextureCache::Get(std::string_view path, int pixelWidth, int pixelHeight) {
  AdoptFinished();
  Source* src = path.empty() ? nullptr : Find(path);
  return src ? Lookup(path, src, pixelWidth, pixelHeight, false) : nullptr;
}

const Texture* TextureCache::GetExact(std::string_view path, int pixelWidth, int pixelHeight) {
  AdoptFinished();
  Source* src = path.empty() ? nullptr : Find(path);
  return src ? Lookup(path, src, pixelWidth, pixelHeight, true) : nullptr;
}

const Texture* TextureCache::GetTinted(std::string_view path, int pixelWidth, int pixelHeight, uint32_t tintRgb,
                                       bool exact) {
  tintRgb &= 0xffffff;
  const Texture* plain = exact ? GetExact(path, pixelWidth, pixelHeight) : Get(path, pixelWidth, pixelHeight);
  if (!plain || tintRgb == 0xffffff) return plain;
  Source* src = Find(path);
  int side = 0;
  for (const auto& [k, t] : src->bySide)
    if (&t == plain) side = k;
  auto it = src->tinted.find({side, tintRgb});
  if (it == src->tinted.end() && Later()) {
    MakeLater(path, *src, side, tintRgb);  // the plain art, modulated, until then
    return plain;
  }
  if (it == src->tinted.end()) {
    Texture t = MakeTexture(*src, side, tintRgb);
    if (!t.sdl) return plain;
    it = src->tinted.emplace(std::pair{side, tintRgb}, t).first;
  }
  it->second.usedFrame = Now();
  return &it->second;
}

bool TextureCache::NaturalSize(std::string_view path, float& width, float& height) {
  Source* src = path.empty() ? nullptr : Find(path);
  if (!src) return false;
  // A PNG's size is 0 until it is decoded, so it is rasterised here once; without a renderer that
  // fails and so does this call.
  if (!src->svg && src->naturalW == 0 && !Get(path)) return false;
  width = src->naturalW;
  height = src->naturalH;
  return true;
}

void TextureCache::LoadFromBytes(std::string key, std::string bytes) {
  State& s = S();
  ++s.epoch;
  if (auto it = s.sources.find(key); it != s.sources.end()) {
    for (auto& [side, t] : it->second.bySide) DestroyTexture(t);
    for (auto& [side, t] : it->second.tinted) DestroyTexture(t);
    s.sources.erase(it);
  }
  // Stacks holding this piece (or that could not be made) are composed
  // again from the new bytes; the others keep their pictures.
  auto holds = [&](std::string_view stack) {
    size_t start = 0;
    for (size_t bar; (bar = stack.find(TextureCache::StackSeparator, start)) != std::string_view::npos; start = bar + 1)
      if (stack.substr(start, bar - start) == key) return true;
    return stack.substr(start) == key;
  };
  for (auto it = s.sources.begin(); it != s.sources.end();) {
    const bool stack = it->first.find(TextureCache::StackSeparator) != std::string::npos;
    if (!stack || (!it->second.failed && !holds(it->first))) {
      ++it;
      continue;
    }
    for (auto& [side, t] : it->second.bySide) DestroyTexture(t);
    for (auto& [side, t] : it->second.tinted) DestroyTexture(t);
    it = s.sources.erase(it);
  }
  s.fromBytes[std::move(key)] = std::move(bytes);
}

// Loads into a temporary, so `path` itself gets no entry and is read anew on each call; the pieces
// of a stack do go through Find and stay cached. An empty path gives false with `problem`
// untouched.
bool TextureCache::Check(std::string_view path, std::string& problem) {
  Source probe;
  return !path.empty() && Load(path, probe, problem);
}

bool TextureCache::Has(std::string_view path) { return !path.empty() && Find(path) != nullptr; }

uint64_t TextureCache::generation() { return S().generation; }

uint64_t TextureCache::AdoptFinishedArt() {
  AdoptFinished();
  return S().adopted;
}

void TextureCache::Clear() {
  State& s = S();
  ++s.generation;
  ++s.epoch;
  s.StopWorker();
  for (auto& [path, src] : s.sources)
    for (auto& [side, t] : src.bySide) DestroyTexture(t);
  for (auto& [path, src] : s.sources)
    for (auto& [side, t] : src.tinted) DestroyTexture(t);
  s.sources.clear();
}

int TextureCache::rasterCount() { return S().rasterCount; }

namespace {
// Drops the entries of `kept` that `drop` says go.
template <class Map, class Pred>
int DropWhere(Map& kept, Pred drop) {
  int dropped = 0;
  for (auto it = kept.begin(); it != kept.end();) {
    if (!drop(it->second)) {
      ++it;
      continue;
    }
    DestroyTexture(it->second);
    it = kept.erase(it);
    ++dropped;
  }
  return dropped;
}
}  // namespace

void TextureCache::Trim(uint64_t frame) {
  State& s = S();
  if (s.releaseAfter != 0 && frame >= s.releaseAfter) {
    const int dropped = ReleaseUnusedSince(s.releaseAfter);
    if (dropped > 0) Log::Info("TextureCache: ", dropped, " textures of a closed screen dropped");
    s.releaseAfter = 0;
    ReturnFreedMemory();
  }
  if (s.madeSize) {
    s.madeSize = false;
    for (auto& [path, src] : s.sources) {
      if (src.bySide.size() <= MaxHeldSizes) continue;
      std::vector<uint64_t> used;
      for (const auto& [side, t] : src.bySide) used.push_back(t.usedFrame);
      std::nth_element(used.begin(), used.begin() + (MaxHeldSizes - 1), used.end(), std::greater<>());
      const uint64_t oldestKept = used[MaxHeldSizes - 1];
      DropWhere(src.bySide, [&](const Texture& t) { return t.usedFrame < oldestKept && t.usedFrame < frame; });
    }
  }
  // Twice a second is soon enough for sizes that waited StaleFrames already.
  if (frame % 30 != 0 || frame < StaleFrames) return;
  if (frame % ReturnMemoryFrames == 0) ReturnFreedMemory();
  const uint64_t before = frame - StaleFrames;
  for (auto& [path, src] : s.sources) {
    uint64_t newest = 0;
    for (const auto& [side, t] : src.bySide) newest = std::max(newest, t.usedFrame);
    for (const auto& [key, t] : src.tinted) newest = std::max(newest, t.usedFrame);
    DropWhere(src.bySide, [&](const Texture& t) { return t.usedFrame < before && t.usedFrame < newest; });
    DropWhere(src.tinted, [&](const Texture& t) { return t.usedFrame < before && t.usedFrame < newest; });
  }
}

void TextureCache::ReleaseUnusedAfter(uint64_t frame) { S().releaseAfter = std::max<uint64_t>(frame, 1); }

int TextureCache::ReleaseUnusedSince(uint64_t frame) {
  int dropped = 0;
  for (auto& [path, src] : S().sources) {
    dropped += DropWhere(src.bySide, [&](const Texture& t) { return t.usedFrame < frame; });
    dropped += DropWhere(src.tinted, [&](const Texture& t) { return t.usedFrame < frame; });
  }
  return dropped;
}

size_t TextureCache::textureCount() {
  size_t n = 0;
  for (const auto& [path, src] : S().sources) n += src.bySide.size() + src.tinted.size();
  return n;
}

size_t TextureCache::textureBytes() {
  size_t bytes = 0;
  for (const auto& [path, src] : S().sources) {
    for (const auto& [side, t] : src.bySide) bytes += size_t(t.width) * size_t(t.height) * 4;
    for (const auto& [key, t] : src.tinted) bytes += size_t(t.width) * size_t(t.height) * 4;
  }
  return bytes;
}

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
  State& s = S();
  // A texture belongs to the renderer that created it, so going straight from one renderer to
  // another drops them all before the new one is stored.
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

// Removes one extension at most: "a.png.svg" becomes "a.png", and a bare ".svg" is left whole. The
// result is a view into the caller's string.
std::string_view TextureCache::WithoutExtension(std::string_view path) {
  for (std::string_view ext : {".svg", ".png"})
    if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext)
      return path.substr(0, path.size() - ext.size());
  return path;
}
