#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// A GPU (or software) texture and its size in pixels. `naturalWidth/Height`
// is the art's own size (an SVG's view box, a PNG's pixels), which with 100
// pixels per unit gives a sprite's size in world units.
struct Texture {
  SDL_Texture* sdl = nullptr;  // owned by the cache
  int width = 0, height = 0;
  float naturalWidth = 0, naturalHeight = 0;
  bool opaque = false;  // no pixel is transparent: drawn at full alpha it needs no blending
};

// Images by path, as the content names them: "UI/Sprites/btn_green" is
// <package>/Resources/UI/Sprites/btn_green.svg (or .png). SVG art is
// rasterised at the size it is drawn, rounded up to a power-of-two bucket
// of its longest side so a zoom does not rasterise every frame; each bucket
// is kept. PNGs are loaded once at their own size. Main thread only; the
// textures live until Clear() or the render system shuts down.
class TextureCache {
 public:
  // A texture of `path` fit to be drawn `pixelWidth` x `pixelHeight` (0, 0:
  // natural size). Null (logged once per path) when the art is missing or broken.
  static const Texture* Get(std::string_view path, int pixelWidth = 0, int pixelHeight = 0);
  // Natural size of the art without rasterising it at a new size; false if missing.
  static bool NaturalSize(std::string_view path, float& width, float& height);
  // Registers art from memory under `key` (a bundle's file); later Gets of
  // `key` use these bytes instead of the package folder. `bytes` is SVG
  // text or PNG data (told apart by content).
  static void LoadFromBytes(std::string key, std::string bytes);
  static bool Has(std::string_view path);
  // Whether `path` would load (found, readable, a PNG or SVG within MaxSide);
  // false with the reason. Nothing is cached.
  static bool Check(std::string_view path, std::string& problem);
  // Drops every texture (the renderer is going away, or memory is short).
  static void Clear();

  // Changes whenever the cached textures are dropped or the renderer changes:
  // textures made before then must not be destroyed by their holders.
  static uint64_t generation();
  // Rasterisations done since start (tests, benchmarks).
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
