#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// The game's fonts, by language. Noto Sans for Latin and Cyrillic, Noto Sans
// Devanagari for Hindi (shaped by HarfBuzz), Noto Sans CJK KR / TC / JP for
// Korean, Chinese and Japanese, regular and bold. The files are the subset
// copies in <package>/Fonts. Open fonts are cached by (face, pixel size,
// outline) while they are used (see Trim).
// Main thread only.
class FontLibrary {
 public:
  enum class Face { Latin, Devanagari, Korean, TraditionalChinese, Japanese, Count };

  // The language codes the game stores: "ko", "en", "de", "hi", "ru", "br",
  // "tw", "it", "fr", "es", "jp", "tr" (also "kr", "ja", "zh"/"zh-TW").
  static Face FaceFor(std::string_view lang);
  // Faces tried in order for a character the first one lacks.
  static const std::vector<Face>& FallbackChain(std::string_view lang);
  // Open font of `face` at `pixelSize`; null (logged once) if its file is missing.
  // With `outline` (pixels) its glyphs are the outline strokes of that width.
  static TTF_Font* Get(Face face, int pixelSize, bool bold = false, int outline = 0);
  // Whether the file of `face` opens as a font; false with the reason.
  static bool Check(Face face, bool bold, std::string& error);
  // A font file larger than this is not read.
  static constexpr size_t MaxFontBytes = size_t(64) << 20;
  // The language used when a text style names none ("en" until set).
  static void SetCurrentLanguage(std::string lang);
  static const std::string& currentLanguage();
  // File name inside <package>/Fonts for a face.
  static const char* FileName(Face face, bool bold);
  // Closes every font (shutdown; or the package folder changed).
  static void Clear();
  // After the render phase of `frame`: closes the sizes not asked for in
  // UnusedFrames (a label's scale animation opens a size a step; each open
  // size holds its own face and glyph cache). The file bytes stay.
  static void Trim(uint64_t frame);
  static constexpr uint64_t UnusedFrames = 300;
  // Fonts open now (tests, benchmarks).
  static size_t openCount();
};
