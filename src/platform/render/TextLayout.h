#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct SDL_Texture;

enum class TextAlign { Left, Center, Right };

// How a text is set. `size` is in output pixels (a label's font size);
// `wrapWidth` in pixels, 0 for no wrapping; `lineSpacing` multiplies the
// font's line height. `lang` empty means the current language.
struct TextStyle {
  std::string lang;
  int size = 32;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  float wrapWidth = 0;
  float lineSpacing = 1;
  bool bold = false;
  bool richText = true;  // parse <color=#RRGGBB>..</color>
  bool operator==(const TextStyle&) const = default;
};

// A rasterised text: one texture holding every line, aligned inside it.
// `tinted` means the texture is white and the style's colour is applied at
// draw time (no colour tags), so a colour change needs no new rasterisation.
struct TextTexture {
  SDL_Texture* sdl = nullptr;  // owned
  int width = 0, height = 0;   // pixels
  int lineCount = 0;
  int lineHeight = 0;
  bool tinted = false;
  TextTexture() = default;
  ~TextTexture();
  TextTexture(const TextTexture&) = delete;
  TextTexture& operator=(const TextTexture&) = delete;
};

// Lays out and rasterises text for world text renderers and UI labels:
// colour tags, fonts by language with fallback for characters the primary
// font lacks, HarfBuzz shaping, alignment, wrapping (at spaces; between
// any two characters of CJK text), explicit line breaks. Main thread.
class TextLayout {
 public:
  // Rasterises `text` now. Null for empty text or when no font is available.
  static std::unique_ptr<TextTexture> Render(std::string_view text, const TextStyle& style);
  // Size the text would have, without rasterising.
  static Vec2 Measure(std::string_view text, const TextStyle& style);
  // The lines after wrapping, tags removed (tests, best-fit sizing).
  static std::vector<std::string> WrapLines(std::string_view text, const TextStyle& style);
  // Rasterisations since start (tests assert that a label re-renders only on change).
  static int renderCount();
};

// A small cache of rasterised texts by (text, style), for labels that share
// strings. Entries unused for `maxAgeFrames` frames are dropped by Trim().
class TextCache {
 public:
  static const TextTexture* Get(std::string_view text, const TextStyle& style);
  static void Trim(uint64_t frame, uint64_t maxAgeFrames = 120);
  static void Clear();
};
