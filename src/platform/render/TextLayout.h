#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/TextTexture.h"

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
  // An outline `outlineWidth` pixels wide around untagged text, baked into
  // the texture with the text's colour: drawn in one copy, not one per side.
  Color outlineColor = Color::Clear();
  int outlineWidth = 0;
  bool outlined() const { return outlineWidth > 0 && outlineColor.a > 0; }
  bool operator==(const TextStyle&) const = default;
};

// Lays out and rasterises text for world text renderers and UI labels:
// colour tags, fonts by language with fallback for characters the primary
// font lacks, HarfBuzz shaping, alignment, wrapping (at spaces; between
// any two characters of CJK text), explicit line breaks. Main thread.
class TextLayout {
 public:
  // Rasterises `text` now. Null for empty text or when no font is available.
  // An outlined untagged text bakes the style's colour (alpha aside) in.
  static std::unique_ptr<TextTexture> Render(std::string_view text, const TextStyle& style);
  // Size the text would have, without rasterising. `wordBroken`, when
  // given, tells whether a word wider than the wrap width had to be split
  // between characters (which a fitted label avoids).
  static Vec2 Measure(std::string_view text, const TextStyle& style, bool* wordBroken = nullptr);
  // The lines after wrapping, tags removed (tests, best-fit sizing).
  static std::vector<std::string> WrapLines(std::string_view text, const TextStyle& style);
  // Rasterisations since start (tests assert that a label re-renders only on change).
  static int renderCount();
};

// A small cache of rasterised texts by (text, style), for labels that share
// strings or step through sizes (a scale animation). Entries unused for
// `maxAgeFrames` frames are dropped by Trim().
class TextCache {
 public:
  // `rendered`, when given, tells whether this call rasterised.
  static const TextTexture* Get(std::string_view text, const TextStyle& style, bool* rendered = nullptr);
  static void Trim(uint64_t frame, uint64_t maxAgeFrames = 120);
  static void Clear();
  // Changes whenever entries are dropped: a texture from Get stays valid
  // while it does not, and Touch keeps it as another Get would.
  static uint64_t generation();
  static void Touch(const TextTexture* texture);
  static size_t size();
};
