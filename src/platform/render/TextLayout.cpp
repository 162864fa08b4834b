#include "platform/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/Time.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

namespace {
int g_renderCount = 0;

// One decoded character. `run` indexes Layout::runs; `font` stays null for '\n', which only
// separates paragraphs and never reaches a segment.
struct Glyph {
  char32_t cp;
  int run;
  TTF_Font* font = nullptr;
};

// A stretch of one line with the same font and run, so it can be measured and drawn in one call.
// `x` counts from the line's left edge, before alignment and padding.
struct Segment {
  std::string utf8;
  TTF_Font* font;
  int run;
  int x = 0, width = 0;
};

struct Line {
  std::vector<Segment> segments;
  int width = 0;
};

struct Layout {
  std::vector<TTF_Font*> chain;  // the fonts by fallback order, and their faces
  std::vector<FontLibrary::Face> faces;
  std::vector<RichTextRun> runs;
  std::vector<Line> lines;
  int width = 0, height = 0, lineHeight = 0, ascent = 0;
  bool tinted = true;
  bool wordBroken = false;  // a word wider than the wrap width was split between characters
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+4F60 becomes E4 BD A0: the top 4 bits go in the lead byte, then 6 bits in each following
    // byte.
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Invalid bytes become U+FFFD rather than cutting the text short.
void DecodeUtf8(std::string_view s, int run, std::vector<Glyph>& out) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    // The lead byte gives the length, and 0 marks a byte that cannot start a character. `ok` also
    // fails when the sequence would run past the end of the text.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = n > 0 && i + n <= s.size();
    for (int k = 1; ok && k < n; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only one byte is skipped, so a good character after a broken sequence survives: E4 41 gives
    // U+FFFD and then "A".
    if (!ok) {
      out.push_back({0xFFFD, run});
      ++i;
      continue;
    }
    // Dropping '\r' makes "\r\n" a single line break.
    if (cp != '\r') out.push_back({cp, run});
    i += n;
  }
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Chinese and Japanese set lines without spaces: a line may break between any two of these.
bool IsBreakAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation never starts a line, opening punctuation never ends one.
bool NoBreakBefore(char32_t c) {
  static const std::u32string set = U"、。，．！？）」』】〉》〕・ー…：；,.!?)]}%ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
  return set.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
  static const std::u32string set = U"（「『【〈《〔([{";
  return set.find(c) != std::u32string::npos;
}

// Neutral characters stay in the font of the text around them, so a space or
// a comma does not split a shaped run into two fonts.
bool IsNeutral(char32_t c) {
  return c < 0x80 ? !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) : (c == 0x200C || c == 0x200D || c == 0xA0);
}

// The fonts of a layout in fallback order, each opened only when a glyph
// needs it: most texts never leave their first face, and every face opened
// at a size costs that size's face and glyph cache.
struct FontChain {
  const std::vector<FontLibrary::Face>& order;
  int size;
  bool bold;
  Layout& layout;
  size_t tried = 0;  // faces of `order` looked at so far (opened, or missing)

  // The next face's font, or null when the chain is used up.
  TTF_Font* OpenNext() {
    while (tried < order.size()) {
      const FontLibrary::Face f = order[tried++];
      if (TTF_Font* font = FontLibrary::Get(f, size, bold)) {
        layout.chain.push_back(font);
        layout.faces.push_back(f);
        return font;
      }
    }
    return nullptr;
  }
};

// Each glyph takes the first font of the chain that has it (opening more of
// the chain only while none so far does), else the first font.
void AssignFonts(std::vector<Glyph>& glyphs, FontChain& chain) {
  const std::vector<TTF_Font*>& open = chain.layout.chain;
  TTF_Font* prev = nullptr;
  for (Glyph& g : glyphs) {
    if (g.cp == '\n') continue;
    if (prev && IsNeutral(g.cp) && TTF_GlyphIsProvided32(prev, g.cp)) {
      g.font = prev;
      continue;
    }
    g.font = open.front();
    bool found = false;
    for (TTF_Font* f : open)
      if (TTF_GlyphIsProvided32(f, g.cp)) {
        g.font = f;
        found = true;
        break;
      }
    while (!found) {
      TTF_Font* f = chain.OpenNext();
      if (!f) break;
      if (TTF_GlyphIsProvided32(f, g.cp)) {
        g.font = f;
        found = true;
      }
    }
    prev = g.font;
  }
}

int MeasureSegment(TTF_Font* font, const std::string& utf8) {
  int w = 0, h = 0;
  if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Measures whole segments rather than adding up single characters, because kerning and shaping
// make the width depend on the neighbours. That is why the wrapping below builds a new line for
// each candidate end.
Line MakeLine(const std::vector<Glyph>& g, size_t begin, size_t end) {
  Line line;
  while (end > begin && IsSpace(g[end - 1].cp)) --end;  // trailing spaces take no room
  for (size_t i = begin; i < end; ++i) {
    // A change of run splits the segment even within one font, since each segment is drawn in a
    // single colour.
    if (line.segments.empty() || line.segments.back().font != g[i].font || line.segments.back().run != g[i].run)
      line.segments.push_back({{}, g[i].font, g[i].run});
    AppendUtf8(line.segments.back().utf8, g[i].cp);
  }
  for (Segment& s : line.segments) {
    s.x = line.width;
    s.width = MeasureSegment(s.font, s.utf8);
    line.width += s.width;
  }
  return line;
}

// Greedy wrapping of one paragraph [begin, end) into lines no wider than `wrap`.
void WrapParagraph(const std::vector<Glyph>& g, size_t begin, size_t end, float wrap, std::vector<Line>& out,
                   bool& wordBroken) {
  if (wrap <= 0 || begin == end) {
    out.push_back(MakeLine(g, begin, end));
    return;
  }
  size_t start = begin;
  while (start < end) {
    while (start < end && IsSpace(g[start].cp) && start != begin) ++start;
    if (start == end) break;
    // Break candidates: after a run of spaces, or between CJK characters.
    size_t best = 0;
    Line bestLine;
    for (size_t i = start + 1; i <= end; ++i) {
      bool candidate = i == end;
      if (!candidate) {
        char32_t prev = g[i - 1].cp, next = g[i].cp;
        candidate =
            (IsSpace(prev) && !IsSpace(next)) || ((IsBreakAnywhere(prev) || IsBreakAnywhere(next)) && !IsSpace(next) &&
                                                  !NoBreakBefore(next) && !NoBreakAfter(prev));
      }
      if (!candidate) continue;
      Line line = MakeLine(g, start, i);
      if (line.width > wrap) break;
      best = i;
      bestLine = std::move(line);
    }
    if (best == 0) {
      // Not even one word fits: break it between characters, at least one per line.
      wordBroken = true;
      best = start + 1;
      bestLine = MakeLine(g, start, best);
      for (size_t i = start + 2; i <= end; ++i) {
        Line line = MakeLine(g, start, i);
        if (line.width > wrap) break;
        best = i;
        bestLine = std::move(line);
      }
    }
    out.push_back(std::move(bestLine));
    start = best;
  }
}

bool BuildLayout(std::string_view text, const TextStyle& style, Layout& layout) {
  const std::string& lang = style.lang.empty() ? FontLibrary::currentLanguage() : style.lang;
  FontChain fonts{FontLibrary::FallbackChain(lang), style.size, style.bold, layout};
  if (!fonts.OpenNext()) return false;
  const std::vector<TTF_Font*>& chain = layout.chain;

  if (style.richText) {
    layout.runs = RichText::Parse(text);
  } else {
    layout.runs = {{std::string(text), Color::White(), false}};
  }
  std::vector<Glyph> glyphs;
  for (size_t r = 0; r < layout.runs.size(); ++r) {
    DecodeUtf8(layout.runs[r].text, int(r), glyphs);
    if (layout.runs[r].hasColor) layout.tinted = false;
  }
  AssignFonts(glyphs, fonts);

  size_t p = 0;
  for (size_t i = 0; i <= glyphs.size(); ++i) {
    if (i == glyphs.size() || glyphs[i].cp == '\n') {
      WrapParagraph(glyphs, p, i, style.wrapWidth, layout.lines, layout.wordBroken);
      p = i + 1;
    }
  }

  int ascent = TTF_FontAscent(chain.front()), descent = TTF_FontDescent(chain.front());
  for (const Line& l : layout.lines)
    for (const Segment& s : l.segments) {
      ascent = std::max(ascent, TTF_FontAscent(s.font));
      descent = std::min(descent, TTF_FontDescent(s.font));
    }
  int natural = std::max(TTF_FontLineSkip(chain.front()), ascent - descent);
  layout.ascent = ascent;
  layout.lineHeight = std::max(1, int(std::lround(natural * style.lineSpacing)));
  for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
  int n = int(layout.lines.size());
  layout.height = n == 0 ? 0 : layout.lineHeight * (n - 1) + (ascent - descent);
  return true;
}

// Keeps the stronger pixel where glyphs of two segments touch: plain blending
// onto a transparent surface would darken the antialiased edges.
void MergeMax(SDL_Surface* dst, SDL_Surface* src, int x0, int y0) {
  for (int y = 0; y < src->h; ++y) {
    int dy = y0 + y;
    if (dy < 0 || dy >= dst->h) continue;
    auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int dx = x0 + x;
      if (dx < 0 || dx >= dst->w) continue;
      // Compares alpha only and copies the whole pixel. On equal alpha the pixel drawn first
      // stays.
      if ((s[x] >> 24) > (d[dx] >> 24)) d[dx] = s[x];
    }
  }
}

// Alpha is fixed at 255, so a colour's own alpha is lost here; ComposeOutline reads the outline's
// alpha from the Color itself.
SDL_Color ToSdl(Color c) {
  return {Uint8(Clamp01(c.r) * 255 + 0.5f), Uint8(Clamp01(c.g) * 255 + 0.5f), Uint8(Clamp01(c.b) * 255 + 0.5f), 255};
}

// The outline-stroke version of a layout font (same face and size).
TTF_Font* OutlineFont(const Layout& layout, TTF_Font* font, const TextStyle& style) {
  for (size_t i = 0; i < layout.chain.size(); ++i)
    if (layout.chain[i] == font) return FontLibrary::Get(layout.faces[i], style.size, style.bold, style.outlineWidth);
  return nullptr;
}

// Draws every segment of the layout, `pad` pixels in from the top left,
// into `target`: in the runs' colours, or white (`white`) for a tinted or
// outlined text; with `outline`, the outline strokes instead of the glyphs.
void DrawSegments(const Layout& layout, const TextStyle& style, SDL_Surface* target, int pad, bool white,
                  bool outline) {
  int top = pad;
  for (const Line& line : layout.lines) {
    // Lines are aligned within the widest line, not within the wrap width: in a layout 100 wide, a
    // line of 60 starts at 20 when centred and at 40 when right aligned.
    int offset = pad + (style.align == TextAlign::Left     ? 0
                        : style.align == TextAlign::Center ? (layout.width - line.width) / 2
                                                           : layout.width - line.width);
    for (const Segment& seg : line.segments) {
      const RichTextRun& run = layout.runs[seg.run];
      Color c = white ? Color::White() : run.hasColor ? run.color : style.color;
      TTF_Font* font = outline ? OutlineFont(layout, seg.font, style) : seg.font;
      SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, seg.utf8.c_str(), ToSdl(c)) : nullptr;
      if (!s) continue;
      SDL_Surface* argb =
          s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        // An outline stroke reaches `outlineWidth` beyond the glyph on every side.
        int shift = outline ? style.outlineWidth : 0;
        SDL_LockSurface(argb);
        // Puts mixed fonts on one baseline: with a layout ascent of 20, a font whose ascent is 16
        // starts 4 pixels lower. The ascent comes from the plain font for the outline too, so that
        // strokes and glyphs line up.
        MergeMax(target, argb, offset + seg.x - shift, top + layout.ascent - TTF_FontAscent(seg.font) - shift);
        SDL_UnlockSurface(argb);
        // Only a converted copy is freed here; without a conversion `argb` is `s`, which is freed
        // below.
        if (argb != s) SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(s);
    }
    top += layout.lineHeight;
  }
}

// `fill` (white glyphs, or glyphs in their own colours with `ownColours`)
// becomes the text in `fillColour` (or its own) over the outline coverage of
// `ring` in `outlineColour` (straight alpha, both ARGB8888).
void ComposeOutline(SDL_Surface* fill, SDL_Surface* ring, Color fillColour, Color outlineColour, bool ownColours) {
  // Both surfaces must have the same size. The alpha of `fillColour` is not used; that of
  // `outlineColour` scales the ring's coverage.
  const SDL_Color f = ToSdl(fillColour), o = ToSdl(outlineColour);
  const uint32_t ringAlpha = uint32_t(std::lround(Clamp01(outlineColour.a) * 255));
  for (int y = 0; y < fill->h; ++y) {
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(fill->pixels) + y * fill->pitch);
    auto* r = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ring->pixels) + y * ring->pitch);
    for (int x = 0; x < fill->w; ++x) {
      const uint32_t fa = d[x] >> 24, ra = (r[x] >> 24) * ringAlpha / 255;
      // Most pixels are inside the fill or clear of the text: no blending.
      const uint32_t fr = ownColours ? (d[x] >> 16) & 0xff : f.r, fg = ownColours ? (d[x] >> 8) & 0xff : f.g,
                     fb = ownColours ? d[x] & 0xff : f.b;
      if (fa == 255) {
        d[x] = 0xff000000u | fr << 16 | fg << 8 | fb;
        continue;
      }
      if (fa == 0) {
        d[x] = ra << 24 | uint32_t(o.r) << 16 | uint32_t(o.g) << 8 | o.b;
        continue;
      }
      // Out alpha in 0..255*255 units; colour is the fill over the outline.
      const uint32_t below = ra * (255 - fa), oa = fa * 255 + below;
      if (oa == 0) {
        d[x] = 0;
        continue;
      }
      // Each colour is weighted by its share of the alpha, and `oa / 2` rounds to nearest. A white
      // fill of alpha 100 over an opaque black outline gives `oa` 65025 and a channel of 100. The
      // sum stays under 2^24, so 32 bits are enough.
      auto channel = [&](uint32_t fc, uint32_t oc) { return (fc * fa * 255 + oc * below + oa / 2) / oa; };
      d[x] = ((oa + 127) / 255) << 24 | channel(fr, o.r) << 16 | channel(fg, o.g) << 8 | channel(fb, o.b);
    }
  }
}
}  // namespace

std::unique_ptr<TextTexture> TextLayout::Render(std::string_view text, const TextStyle& style) {
  Layout layout;
  // Text of spaces only has width 0 once they are trimmed, so it gives null as well.
  if (text.empty() || !BuildLayout(text, style, layout) || layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Renderer* renderer = TextureCache::renderer();
  if (!renderer) return nullptr;
  ++g_renderCount;

  // Colour tags bake their colours in, over the same outline.
  const bool outlined = style.outlined();
  // Room on every side for the strokes, which reach beyond the glyphs.
  const int pad = outlined ? style.outlineWidth : 0;
  const int w = layout.width + 2 * pad, h = layout.height + 2 * pad;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0);
  DrawSegments(layout, style, target, pad, layout.tinted, false);
  if (outlined) {
    SDL_Surface* ring = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (ring) {
      SDL_FillRect(ring, nullptr, 0);
      DrawSegments(layout, style, ring, pad, true, true);
      ComposeOutline(target, ring, style.color, style.outlineColor, !layout.tinted);
      SDL_FreeSurface(ring);
    }
  }
  auto out = std::make_unique<TextTexture>();
  out->sdl = SDL_CreateTextureFromSurface(renderer, target);
  out->width = w;
  out->height = h;
  out->pad = pad;
  out->lineCount = int(layout.lines.size());
  out->lineHeight = layout.lineHeight;
  // Outlined text already holds its final colours, so it must not be tinted again.
  out->tinted = layout.tinted && !outlined;
  // The pitch is in bytes; dividing by 4 gives the row length in pixels.
  out->parts = TextTexture::FindParts(static_cast<const uint32_t*>(target->pixels), w, h, target->pitch / 4);
  // Must come before `target` is freed, as its pixels are read here.
  if (out->sdl) SoftwareRaster::RegisterPixels(renderer, out->sdl, target);
  SDL_FreeSurface(target);
  if (!out->sdl) return nullptr;
  SDL_SetTextureBlendMode(out->sdl, SDL_BLENDMODE_BLEND);
  return out;
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, bool* wordBroken) {
  Layout layout;
  if (wordBroken) *wordBroken = false;
  if (text.empty() || !BuildLayout(text, style, layout)) return {};
  if (wordBroken) *wordBroken = layout.wordBroken;
  return {float(layout.width), float(layout.height)};
}

std::vector<std::string> TextLayout::WrapLines(std::string_view text, const TextStyle& style) {
  Layout layout;
  std::vector<std::string> out;
  if (text.empty() || !BuildLayout(text, style, layout)) return out;
  for (const Line& l : layout.lines) {
    std::string s;
    for (const Segment& seg : l.segments) s += seg.utf8;
    out.push_back(std::move(s));
  }
  return out;
}

int TextLayout::renderCount() { return g_renderCount; }

namespace {
struct CacheEntry {
  std::unique_ptr<TextTexture> texture;
  uint64_t lastFrame = 0;
  // Get stamps the entry and Touch stamps the texture; the later of the two counts.
  uint64_t LastUsed() const { return texture ? std::max(lastFrame, texture->lastUsedFrame) : lastFrame; }
};
// Rises when cached textures are destroyed. Whoever keeps a pointer from Get must fetch it again
// once this has changed.
uint64_t g_generation = 0;
std::unordered_map<std::string, CacheEntry>& Cache() {
  static std::unordered_map<std::string, CacheEntry> cache;
  return cache;
}
// Whatever changes the pixels has to be in the key, or two styles would share a wrong texture. The
// same untagged label in red and in blue shares one entry, but needs two when outlined.
std::string CacheKey(std::string_view text, const TextStyle& st) {
  const std::string& lang = st.lang.empty() ? FontLibrary::currentLanguage() : st.lang;
  std::string key(text);
  key += '\x1f';
  key += lang;
  // Untagged text without an outline is rasterised white and tinted when
  // drawn: its colour is not part of the key.
  bool baked = (st.richText && text.find("<color") != std::string_view::npos) || st.outlined();
  SDL_Color c = baked ? ToSdl(st.color) : SDL_Color{255, 255, 255, 255};
  SDL_Color o = st.outlined() ? ToSdl(st.outlineColor) : SDL_Color{0, 0, 0, 0};
  // Without an outline its colour and width are written as 0, so leftover outline settings do not
  // split the cache.
  int outlineAlpha = st.outlined() ? int(std::lround(Clamp01(st.outlineColor.a) * 255)) : 0;
  char buf[128];
  std::snprintf(buf, sizeof buf, "|%d|%d|%d|%.2f|%.3f|%d|%02x%02x%02x|%d|%02x%02x%02x%02x", st.size, int(st.bold),
                int(st.align), st.wrapWidth, st.lineSpacing, int(st.richText), c.r, c.g, c.b,
                st.outlined() ? st.outlineWidth : 0, o.r, o.g, o.b, outlineAlpha);
  return key + buf;
}
}  // namespace

const TextTexture* TextCache::Get(std::string_view text, const TextStyle& style, bool* rendered) {
  auto& cache = Cache();
  std::string key = CacheKey(text, style);
  auto it = cache.find(key);
  // Set before the insertion below, after which `it` no longer tells a hit from a miss.
  if (rendered) *rendered = it == cache.end();
  // A null result is stored too, so text that gives no texture is not laid out again on each call.
  if (it == cache.end()) it = cache.emplace(std::move(key), CacheEntry{TextLayout::Render(text, style), 0}).first;
  it->second.lastFrame = Time::frameCount();
  return it->second.texture.get();
}

void TextCache::Trim(uint64_t frame, uint64_t maxAgeFrames) {
  // Sweeps only on frames divisible by 60. With a maximum age of 300, an entry last used at frame
  // 100 survives frame 360 and goes at 420.
  if (frame % 60 != 0) return;
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    const uint64_t used = it->second.LastUsed();
    // The numbers are unsigned: if `used` were later than `frame`, the difference would wrap to a
    // huge age, so the second test keeps such an entry.
    if (frame - used > maxAgeFrames && frame >= used) {
      it = cache.erase(it);
      ++g_generation;
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  Cache().clear();
  ++g_generation;
}

uint64_t TextCache::generation() { return g_generation; }
size_t TextCache::size() { return Cache().size(); }

// For callers that draw from a kept pointer without calling Get; otherwise Trim would see the
// entry as idle and destroy it.
void TextCache::Touch(const TextTexture* texture) {
  if (texture) texture->lastUsedFrame = Time::frameCount();
}
