#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// Which square blocks of a large texture are empty, opaque or mixed, so a
// 1:1 copy can skip the empty ones and copy the opaque ones without
// blending (same pixels, far cheaper on the software renderer).
struct TextureBlocks {
  static constexpr int Size = 64;  // pixels per block side
  enum Kind : uint8_t { Empty, Opaque, Mixed };
  int cols = 0, rows = 0;
  std::vector<uint8_t> kind;  // row-major, rows from the top
  bool empty() const { return kind.empty(); }
  Kind At(int col, int row) const { return Kind(kind[size_t(row) * size_t(cols) + size_t(col)]); }
};

// A GPU (or software) texture and its size in pixels. `naturalWidth/Height`
// is the art's own size (an SVG's view box, a PNG's pixels), which with 100
// pixels per unit gives a sprite's size in world units.
struct Texture {
  SDL_Texture* sdl = nullptr;  // owned by the cache
  int width = 0, height = 0;
  float naturalWidth = 0, naturalHeight = 0;
  bool opaque = false;   // no pixel is transparent: drawn at full alpha it needs no blending
  TextureBlocks blocks;  // large art only (both sides at least 256 pixels)
  uint64_t usedFrame = 0;  // the cache's: the last frame that asked for it (or prepared it)
};

// Images by path, as the content names them: "UI/Sprites/btn_green" is
// <package>/Resources/UI/Sprites/btn_green.svg (or .png). SVG art is
// rasterised at the size it is drawn, rounded up to a power-of-two bucket
// of its longest side so a zoom does not rasterise every frame. PNGs are
// loaded once at their own size. Main thread only. A texture lives while it
// is drawn: a size or tint not asked for in StaleFrames while a newer one is
// goes at Trim (a zoom or a scale animation leaves no trail of sizes), and a
// screen change drops what the new screen neither drew nor prepared
// (ReleaseUnusedAfter); Clear() drops everything. In real time
// (not --fixed-step) a new size or tint of art already made is rasterised
// on a worker thread while the nearest size made is drawn in its place, so
// a zoom or a scale animation never stalls a frame.
class TextureCache {
 public:
  // A texture of `path` fit to be drawn `pixelWidth` x `pixelHeight` (0, 0:
  // natural size). Null (logged once per path) when the art is missing or broken.
  // A path "a|b|c" is a stack of SVG art of one size, composed once
  // bottom to top into one texture (layers that always move together).
  static constexpr char StackSeparator = '|';
  static const Texture* Get(std::string_view path, int pixelWidth = 0, int pixelHeight = 0);
  // The art rasterised at exactly the drawn size, for art that keeps its
  // size (a 1:1 copy is the cheapest draw and the crispest picture). A few
  // exact sizes are kept per image; past them this is Get's bucket.
  static const Texture* GetExact(std::string_view path, int pixelWidth, int pixelHeight);
  static constexpr int MaxExactSizes = 4;
  // The same art with its colours multiplied by `tint` (alpha untouched),
  // rasterised once: a tint held still (a dimmed backdrop) then draws as a
  // plain copy instead of through the software renderer's slow colour-mod
  // path. Callers use it for tints that stay; each distinct tint is kept.
  static const Texture* GetTinted(std::string_view path, int pixelWidth, int pixelHeight, uint32_t tintRgb,
                                  bool exact = false);
  // Rasterises each image of `paths` at its own size before its first draw
  // (while a screen loads), decoding on up to four worker threads and making
  // the textures here. Runs on the main thread and returns when all are
  // made; art already made at that size is skipped. The number made.
  static int Prepare(const std::vector<std::string>& paths);
  // Whether `path` names art (a file of the package or registered bytes),
  // without reading it or logging: for walks that meet paths of every kind.
  static bool IsArt(std::string_view path);
  // Natural size of the art without rasterising it at a new size; false if missing.
  static bool NaturalSize(std::string_view path, float& width, float& height);
  // Registers art from memory under `key` (a bundle's file); later Gets of
  // `key` use these bytes instead of the package folder. `bytes` is SVG
  // text or PNG data (told apart by content).
  static void LoadFromBytes(std::string key, std::string bytes);
  static bool Has(std::string_view path);
  // Content names images with their file extension; the cache wants the path without it.
  static std::string_view WithoutExtension(std::string_view path);
  // Whether `path` would load (found, readable, a PNG or SVG within MaxSide);
  // false with the reason. Nothing is cached.
  static bool Check(std::string_view path, std::string& problem);
  // Drops every texture (the renderer is going away, or memory is short).
  static void Clear();
  // After the render phase of `frame` (textures of this frame are drawn):
  // drops the sizes and tints that went StaleFrames frames unasked while
  // another of the same art was asked for since.
  static void Trim(uint64_t frame);
  static constexpr uint64_t StaleFrames = 120;
  // Sizes of one art held at most past a frame that made one: a zoom or a
  // scale animation makes a size a step, and those beyond the most recently
  // drawn MaxHeldSizes go at that frame's Trim (never one drawn in it).
  static constexpr size_t MaxHeldSizes = 4;
  // Every this many frames Trim hands the heap's freed pages back (glibc
  // keeps what is freed below its top: pictures and texts come and go).
  static constexpr uint64_t ReturnMemoryFrames = 600;
  // Drops every texture not asked for nor prepared since `frame`. The art's
  // bytes stay, so it is made again if asked for. The number dropped.
  static int ReleaseUnusedSince(uint64_t frame);
  // ReleaseUnusedSince(frame) at the Trim of `frame`, once that frame is
  // drawn: a screen change asks for it in the frame that shows the new
  // screen and none of the closed ones.
  static void ReleaseUnusedAfter(uint64_t frame);
  // Textures held and their pixels (width x height x 4), for benchmarks.
  static size_t textureCount();
  static size_t textureBytes();

  // Changes whenever the cached textures are dropped or the renderer changes:
  // textures made before then must not be destroyed by their holders.
  static uint64_t generation();
  // Makes the sizes the worker has finished into textures now (draws do it
  // too) and returns how many it has made since start: when the count
  // moves, art drawn by a stand-in may now draw at its own size. Main thread.
  static uint64_t AdoptFinishedArt();
  // Images made since start (tests, benchmarks): rasterised, or decoded
  // from the disk cache (RasterDiskCache::loadCount tells those apart).
  static int rasterCount();
  // The renderer textures are created for; set by the render system.
  static void SetRenderer(SDL_Renderer* renderer);
  static SDL_Renderer* renderer();
  // Bucketed longest side for a drawn size (power of two, 8..4096).
  static int BucketFor(int longestSide);

  // Art larger than this (declared SVG size, PNG header) is refused, and no
  // raster is made larger; files above MaxFileBytes are not read.
  static constexpr int MaxSide = 4096;
  static constexpr size_t MaxFileBytes = 16u << 20;
  // Whether `bytes` is a PNG or SVG within MaxSide; an SVG's declared size
  // goes to width/height. False with the reason otherwise.
  static bool CheckImage(const std::string& bytes, float& width, float& height, std::string& problem);
};
