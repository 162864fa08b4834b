#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;

// The draws that cost most on SDL's software renderer, done here straight
// into its target surface: triangles (SDL blends each textured triangle
// through a temporary surface the size of its bounding box, two per quad:
// rotated art, rotated particles and radial fills were the most expensive
// draws of a frame; untextured ones may shade between their vertex colours,
// as a fading trail does) and unscaled copies (SDL's per-pixel-alpha blit
// is several times slower than the loop here). Nearest texel, SDL's blend
// equations and modulation, the renderer's clip rectangle. Used only when
// the renderer is the software one drawing 1:1 into a window surface and
// the texture's pixels are known; anything else is left to SDL, so GPU
// renderers are untouched. Main thread only.
class SoftwareRaster {
 public:
  // Draws like SDL_RenderGeometry (indices may be null: consecutive triples).
  static void DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount);
  // Draws like SDL_RenderCopy; done here when the texture's pixels are known (scaled: nearest texel),
  // with the texture's blend mode, colour and alpha modulation.
  static void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);

  // The pixels of `texture` (an ARGB8888 copy of `argb`) for drawing it here.
  // Only kept when `renderer` is the software renderer.
  static void RegisterPixels(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* argb);
  // The same without a copy, for a streaming ARGB8888 texture of the
  // software renderer: its own pixels are read (they must not change while
  // drawn). False, nothing kept, for any other texture or renderer.
  static bool RegisterTexturePixels(SDL_Renderer* renderer, SDL_Texture* texture);
  // Called before the texture is destroyed.
  static void ForgetPixels(SDL_Texture* texture);
  static void ForgetAll();

  // Whether `renderer` is SDL's software renderer.
  static bool IsSoftware(SDL_Renderer* renderer);
};
