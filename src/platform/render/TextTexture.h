#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

// A rasterised text: one texture holding every line, aligned inside it.
// `tinted` means the texture is white and the style's colour is applied at
// draw time (no colour tags, no outline), so a colour change needs no new
// rasterisation. An outlined text has its outline and fill colours baked in
// and `pad` pixels of outline on each side of the text's box.
struct TextTexture {
  // A rectangle of the texture that holds ink: opaque ones are copied
  // without blending; the rest of the texture is empty and never drawn.
  struct Part {
    int x, y, w, h;
    bool opaque;
    bool operator==(const Part&) const = default;
  };

  SDL_Texture* sdl = nullptr;  // owned
  int width = 0, height = 0;   // pixels, outline included
  int pad = 0;                 // outline pixels around the text's box, each side
  int lineCount = 0;
  int lineHeight = 0;
  bool tinted = false;
  std::vector<Part> parts;             // empty: the whole texture is one blended copy
  mutable uint64_t lastUsedFrame = 0;  // kept by the shared text cache

  TextTexture() = default;
  ~TextTexture();
  TextTexture(const TextTexture&) = delete;
  TextTexture& operator=(const TextTexture&) = delete;

  // Text box size (outline excluded).
  int boxWidth() const { return width - 2 * pad; }
  int boxHeight() const { return height - 2 * pad; }

  // Copies the whole texture to `x, y, w, h` (output pixels, scaled when
  // the size differs), its colour multiplied by `mod`. On the software
  // renderer only the parts are copied: a text's box is mostly empty, and
  // blending costs there by the pixel.
  void Draw(SDL_Renderer* renderer, float x, float y, float w, float h, Color mod) const;

  // The parts of ARGB8888 pixels (`pitch` in pixels): bands of a few rows,
  // split into runs of empty, opaque and mixed columns; runs too short to
  // be worth a copy of their own join the blended ones around them.
  static std::vector<Part> FindParts(const uint32_t* pixels, int width, int height, int pitch);
};
