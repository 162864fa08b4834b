/*
 * Opens fonts through SDL_ttf on demand, caches them by face, size, weight and outline, and maps
 * language codes to faces. Get keeps a file's bytes by path, opens the wanted size over them and
 * notes the frame of the request; Trim uses those notes to close sizes that have gone unused. The
 * library owns the fonts it returns, so callers may use one only until Trim or Clear closes it.
 * Check opens its font outside the caches but shares the flag that says SDL_ttf has started.
 */
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {
using F = FontLibrary::Face;

// Each font in `open` reads from a string in `files`, so that string must outlive it. `open` can
// also hold null for a font that failed, and one pointer under two keys when bold falls back to
// regular.
struct State {
  bool ttfStarted = false;
  std::string lang = "en";
  std::map<std::tuple<int, int, bool, int>, TTF_Font*> open;
  std::map<std::tuple<int, int, bool, int>, uint64_t> used;  // the frame of the last Get of an open key
  std::map<std::string, std::optional<std::string>> files;   // font bytes by path
  uint64_t frame = 0;                                         // of the last Trim
};
State& S() {
  static State s;
  return s;
}

const char* ScriptOf(F face) {
  switch (face) {
    // Devanagari needs its own shaper (conjuncts, reordered vowel signs);
    // SDL_ttf picks the shaper from the font's script, not from the text.
    case F::Devanagari:
      return "Deva";
    default:
      return nullptr;  // Latin, Cyrillic and CJK shape well with the default shaper
  }
}
}  // namespace

FontLibrary::Face FontLibrary::FaceFor(std::string_view lang) {
  if (lang == "ko" || lang == "kr") return F::Korean;
  if (lang == "tw" || lang == "zh" || lang == "zh-TW" || lang == "zh_TW") return F::TraditionalChinese;
  if (lang == "jp" || lang == "ja") return F::Japanese;
  if (lang == "hi") return F::Devanagari;
  // Codes are compared exactly, so "ru" and "de" land here, and so does any unlisted code or other
  // spelling such as "KO".
  return F::Latin;
}

const std::vector<FontLibrary::Face>& FontLibrary::FallbackChain(std::string_view lang) {
  // The language's own CJK face comes first among the CJK faces, so a Han
  // character takes the glyph shape that language expects.
  static const std::vector<F> latin = {F::Latin, F::Devanagari, F::Japanese, F::Korean, F::TraditionalChinese};
  static const std::vector<F> hindi = {F::Devanagari, F::Latin, F::Japanese, F::Korean, F::TraditionalChinese};
  static const std::vector<F> korean = {F::Korean, F::Latin, F::Devanagari, F::Japanese, F::TraditionalChinese};
  static const std::vector<F> chinese = {F::TraditionalChinese, F::Latin, F::Devanagari, F::Japanese, F::Korean};
  static const std::vector<F> japanese = {F::Japanese, F::Latin, F::Devanagari, F::TraditionalChinese, F::Korean};
  switch (FaceFor(lang)) {
    case F::Devanagari:
      return hindi;
    case F::Korean:
      return korean;
    case F::TraditionalChinese:
      return chinese;
    case F::Japanese:
      return japanese;
    default:
      return latin;
  }
}

const char* FontLibrary::FileName(Face face, bool bold) {
  switch (face) {
    case F::Latin:
      return bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
    case F::Devanagari:
      return bold ? "NotoSansDevanagari-Bold.ttf" : "NotoSansDevanagari-Regular.ttf";
    case F::Korean:
      return bold ? "NotoSansCJKkr-Bold.otf" : "NotoSansCJKkr-Regular.otf";
    case F::TraditionalChinese:
      return bold ? "NotoSansCJKtc-Bold.otf" : "NotoSansCJKtc-Regular.otf";
    case F::Japanese:
      return bold ? "NotoSansCJKjp-Bold.otf" : "NotoSansCJKjp-Regular.otf";
    default:
      return "";
  }
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize, bool bold, int outline) {
  State& s = S();
  if (pixelSize < 1) pixelSize = 1;
  outline = std::max(0, outline);
  auto key = std::make_tuple(int(face), pixelSize, bold, outline);
  // Stamped before the lookup so that cache hits also count as use. The frame is the one last
  // given to Trim.
  s.used[key] = s.frame;
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  if (!s.ttfStarted) {
    if (TTF_Init() != 0) {
      Log::Once("ttf init", "cannot start the font system: ", TTF_GetError());
      // Returns before anything is stored in `open`, so the next request tries to start SDL_ttf
      // again.
      return nullptr;
    }
    s.ttfStarted = true;
  }
  std::string path = Files::Join(Files::Join(Files::PackageDir(), "Fonts"), FileName(face, bold));
  // Read through the capped reader (a regular file only); the bytes stay
  // with the library while any size of that font is open.
  auto& bytes = s.files[path];
  std::string why;
  // The file is read only when no bytes are held for this path. A failed read is reset to empty,
  // so another size of the same font tries the file again.
  if (!bytes && Files::ReadFile(path, bytes.emplace(), MaxFontBytes, &why) == false) {
    bytes.reset();
    if (why != "no such file") Log::Once("font read " + path, "font ", path, ": ", why);
  }
  TTF_Font* font = nullptr;
  // The bytes are used in place, not copied. The argument 1 makes SDL_ttf close the stream wrapper
  // along with the font; the bytes themselves stay in `files`.
  if (bytes) font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, pixelSize);
  if (!font && bold) {
    Log::Once("font " + path, "bold font missing, using regular: ", path);
    // The inner call caches the font under the regular key, and the next line stores it under the
    // bold key too, so later bold requests skip the missing file. It recurses once at most, since
    // it passes false for bold.
    font = Get(face, pixelSize, false, outline);
    s.open[key] = font;
    return font;
  }
  if (!font) {
    Log::Once("font " + path, "font missing: ", path, " (", TTF_GetError(), ")");
  } else {
    if (const char* script = ScriptOf(face)) TTF_SetFontScriptName(font, script);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  s.open[key] = font;  // a missing font stays null: not looked for again every frame
  return font;
}

bool FontLibrary::Check(Face face, bool bold, std::string& error) {
  State& s = S();
  const std::string name = std::string("Fonts/") + FileName(face, bold);
  std::string bytes, why;
  if (!Files::ReadFile(Files::Join(Files::PackageDir(), name), bytes, MaxFontBytes, &why))
    return error = name + ": " + why, false;
  if (!s.ttfStarted) {
    if (TTF_Init() != 0) return error = std::string("cannot start the font system: ") + TTF_GetError(), false;
    s.ttfStarted = true;
  }
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 16);
  if (!font) return error = name + ": not a font (" + TTF_GetError() + ")", false;
  // Must happen before returning, because the font reads from the local `bytes`.
  TTF_CloseFont(font);
  return true;
}

void FontLibrary::SetCurrentLanguage(std::string lang) { S().lang = std::move(lang); }
const std::string& FontLibrary::currentLanguage() { return S().lang; }

void FontLibrary::Trim(uint64_t frame) {
  State& s = S();
  s.frame = frame;
  // Sweeps only on multiples of 60. A font last stamped at frame 10 survives the sweep at 300,
  // since 10 + 300 >= 300, and falls due at 360.
  if (frame % 60 != 0 || frame < UnusedFrames) return;
  for (auto it = s.open.begin(); it != s.open.end();) {
    auto used = s.used.find(it->first);
    TTF_Font* font = it->second;
    // Null entries stay, so a font known to be missing is remembered until Clear.
    if (!font || (used != s.used.end() && used->second + UnusedFrames >= frame)) {
      ++it;
      continue;
    }
    // A bold face missing its file shares the regular one: both keys go together.
    bool shared = false;
    for (const auto& [key, other] : s.open) shared |= other == font && key != it->first;
    if (shared) {
      ++it;
      continue;
    }
    TTF_CloseFont(font);
    if (used != s.used.end()) s.used.erase(used);
    it = s.open.erase(it);
  }
}

size_t FontLibrary::openCount() {
  size_t n = 0;
  // Counts keys, not distinct fonts: a regular font that also stands in for its bold counts twice.
  for (const auto& [key, font] : S().open) n += font != nullptr;
  return n;
}

void FontLibrary::Clear() {
  State& s = S();
  // Remembers the pointers already closed, because a font held under two keys must be closed only
  // once.
  std::map<TTF_Font*, bool> closed;
  for (auto& [key, font] : s.open)
    if (font && !closed[font]) {
      closed[font] = true;
      TTF_CloseFont(font);
    }
  s.open.clear();
  s.used.clear();
  // The bytes go only after the loop has closed the fonts that read them. With `open` emptied as
  // well, files found missing earlier are looked for again.
  s.files.clear();
  if (s.ttfStarted) TTF_Quit();
  s.ttfStarted = false;
}
