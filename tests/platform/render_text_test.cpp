#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "render_fixture.h"

// In each expected run the last field tells whether a tag set the colour. Nested tags work like a
// stack: closing green brings red back for z. A tag that cannot be parsed, or a closing tag with
// nothing open, stays in the text as plain characters, while an unclosed tag colours the rest.
TEST(RichTextTest, ColourTagsBecomeRuns) {
  struct Case {
    const char* text;
    std::vector<RichTextRun> runs;
  };
  const Color red = {1, 0, 0, 1}, green = {0, 1, 0, 1};
  const Case cases[] = {
      {"plain", {{"plain", Color::White(), false}}},
      {"a <color=#FF0000>b</color> c",
       {{"a ", Color::White(), false}, {"b", red, true}, {" c", Color::White(), false}}},
      {"<color=#ff0000>x<color=#00ff00>y</color>z</color>", {{"x", red, true}, {"y", green, true}, {"z", red, true}}},
      {"<color=#FF000080>h</color>", {{"h", {1, 0, 0, 128 / 255.0f}, true}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", Color::White(), false}}},  // names are not colours here
      {"a</color>b", {{"a</color>b", Color::White(), false}}},
      {"<color=#00FF00>open", {{"open", green, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text), c.runs);
  }
  EXPECT_EQ(RichText::StripTags("<color=#FF0000>50</color>m"), "50m");
}

// Adds nothing to the render fixture; it gives these tests their own suite name while they keep
// its engine and window.
class TextTest : public RenderTest {};

TEST_F(TextTest, LabelRasterisesOnlyWhenTextFontOrSizeChange) {
  GameObject* o = GameObject::Create("label");
  auto* t = o->AddComponent<TextRenderer>();
  t->SetText("Score 100");
  t->style.lang = "en";
  // Three frames with unchanged text must cost one raster. Style fields are assigned directly,
  // with no setter call, so the renderer has to notice their changes by itself when it next draws.
  for (int i = 0; i < 3; ++i) engine->Step();
  EXPECT_EQ(t->renderCount(), 1);
  t->style.color = {1, 0, 0, 0.5f};  // colour alone: applied when drawing
  t->SetText("Score 100");
  engine->Step();
  EXPECT_EQ(t->renderCount(), 1);
  t->SetText("Score 200");
  engine->Step();
  EXPECT_EQ(t->renderCount(), 2);
  t->style.size = 40;
  engine->Step();
  EXPECT_EQ(t->renderCount(), 3);
  t->style.lang = "ko";
  engine->Step();
  EXPECT_EQ(t->renderCount(), 4);
  t->SetText("<color=#00FF00>Go</color>");  // tagged text bakes its colours in
  engine->Step();
  t->style.color = Color::White();
  engine->Step();
  // Two more rasters since the last check: one for the tagged text and one for the colour change
  // after it. The same kind of change was free for plain text above, where the colour is applied
  // while drawing.
  EXPECT_EQ(t->renderCount(), 6);
}

TEST_F(TextTest, WorldTextIsDrawnInItsColour) {
  GameObject* o = GameObject::Create("label");
  auto* t = o->AddComponent<TextRenderer>();
  t->SetText("<color=#00FF00>IIIIIIII</color>");
  t->style.size = 80;
  t->style.bold = true;
  t->style.align = TextAlign::Center;
  engine->Step();
  Vec2 size = t->WorldSize();
  ASSERT_GT(size.x, 0.5f);
  int green = 0;
  // WorldSize is in units of 100 px, so size.x * 50 is half the width in pixels and the scan
  // covers the centred text from edge to edge. Bold capital I's put eight stems across this row.
  for (int x = 360 - int(size.x * 50); x < 360 + int(size.x * 50); ++x) {
    SDL_Color c = Pixel(x, 640);
    // The thresholds leave out soft edge pixels. More than 8 hits for eight letters means that
    // solid green was found, not a stray pixel or two.
    if (c.g > 200 && c.r < 40) ++green;
  }
  EXPECT_GT(green, 8);
}

TEST_F(TextTest, HindiIsShapedWithTheDevanagariFont) {
  EXPECT_EQ(FontLibrary::FaceFor("hi"), FontLibrary::Face::Devanagari);
  TTF_Font* deva = FontLibrary::Get(FontLibrary::Face::Devanagari, 40);
  ASSERT_NE(deva, nullptr);
  TextStyle st;
  st.lang = "hi";
  st.size = 40;
  // क + ् + ष form the conjunct क्ष: one glyph, narrower than its parts set apart.
  float conjunct = TextLayout::Measure("क्ष", st).x;
  float parts = TextLayout::Measure("क", st).x + TextLayout::Measure("्", st).x + TextLayout::Measure("ष", st).x;
  EXPECT_GT(conjunct, 0);
  EXPECT_LT(conjunct, parts * 0.85f);
  // The vowel sign ि is written before the consonant it follows: shaping, not order of code points.
  auto tex = TextLayout::Render("खिलाड़ी", st);
  ASSERT_NE(tex, nullptr);
  EXPECT_GT(tex->width, 20);
  EXPECT_GE(tex->height, 40);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
  TextStyle st;
  st.lang = "en";
  st.size = 32;
  st.wrapWidth = 300;
  const std::string english = "Dig down through the ground and dodge the rocks on your way";
  auto lines = TextLayout::WrapLines(english, st);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  // A break at a space consumes that space, so joining the lines with single spaces must restore
  // the sentence exactly. This catches lost or repeated words as well as spaces left at a line's
  // ends.
  for (const auto& l : lines) {
    EXPECT_LE(TextLayout::Measure(l, st).x, 300) << l;
    EXPECT_NE(l.front(), ' ');
    EXPECT_NE(l.back(), ' ');
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, english);

  st.lang = "jp";
  st.wrapWidth = 200;
  const std::string japanese = "ゆびでスワイプして、いわをよけながらほりすすもう。";
  lines = TextLayout::WrapLines(japanese, st);
  ASSERT_GT(lines.size(), 1u);
  joined.clear();
  for (const auto& l : lines) {
    EXPECT_LE(TextLayout::Measure(l, st).x, 200) << l;
    // rfind with position 0 can match at the start alone, so it returns 0 exactly when the line
    // begins with the comma. Japanese breaks consume no character, which is why these lines are
    // joined without a separator.
    EXPECT_NE(l.rfind("、", 0), 0u) << "a line starts with a comma: " << l;
    joined += l;
  }
  EXPECT_EQ(joined, japanese);

  st.lang = "en";
  // A wrap width of 0 turns wrapping off, and lines then end just at the newlines in the text.
  st.wrapWidth = 0;
  EXPECT_EQ(TextLayout::WrapLines("one\ntwo", st).size(), 2u);
  auto tex = TextLayout::Render("one\ntwo\nthree", st);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->lineCount, 3);
  float single = TextLayout::Measure("one\ntwo\nthree", st).y;
  st.lineSpacing = 2;
  // Three lines have two gaps between them, so raising the spacing to 2 adds one line height per
  // gap. The tolerance covers rounding to whole pixels.
  EXPECT_NEAR(TextLayout::Measure("one\ntwo\nthree", st).y - single, 2 * tex->lineHeight, 2);
}

TEST_F(TextTest, SharedCacheReturnsTheSameTexture) {
  TextStyle st;
  int before = TextLayout::renderCount();
  const TextTexture* a = TextCache::Get("OK", st);
  const TextTexture* b = TextCache::Get("OK", st);
  ASSERT_NE(a, nullptr);
  // Equal addresses prove that the second call returned the cached entry, and the count of one
  // shows that nothing was rendered again on the way. Empty text has no texture, so callers must
  // accept null.
  EXPECT_EQ(a, b);
  EXPECT_EQ(TextLayout::renderCount() - before, 1);
  EXPECT_EQ(TextCache::Get("", st), nullptr);
}

// Every character of every shipped text is in the packaged (subset) fonts
// for its language, through the fallback chain.
TEST_F(TextTest, PackagedFontsCoverTheShippedTexts) {
  // The table is opened in binary mode so that its bytes reach the decoder below unchanged.
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/Tables/local_stringFile.txt", std::ios::binary);
  if (!in) GTEST_SKIP() << "no text table in this checkout";
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  const char* langs[] = {"en", "ko", "hi", "jp", "tw", "ru"};
  // Each language's font chain is checked against the whole table, not just that language's own
  // texts, so every chain must cover all the scripts in it.
  for (const char* lang : langs) {
    std::vector<TTF_Font*> chain;
    for (FontLibrary::Face f : FontLibrary::FallbackChain(lang)) chain.push_back(FontLibrary::Get(f, 24));
    for (TTF_Font* f : chain) ASSERT_NE(f, nullptr) << lang;
    // Decode and check each code point above ASCII control range.
    size_t i = 0;
    int missing = 0;
    while (i < all.size()) {
      unsigned char c = all[i];
      // The top bits of the first byte give the length of the UTF-8 sequence, and each following
      // byte adds six bits. For E0 A4 95, n is 3 and cp goes from 0 to 0x24 to 0x915, the letter
      // क.
      int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      Uint32 cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
      for (int k = 1; k < n && i + k < all.size(); ++k) cp = (cp << 6) | (all[i + k] & 0x3F);
      i += n;
      // Line breaks, tabs and the byte order mark need no glyph.
      if (cp < 0x20 || cp == 0xFEFF) continue;
      bool found = false;
      for (TTF_Font* f : chain) found = found || TTF_GlyphIsProvided32(f, cp);
      // The counter goes up for each missing character, but just the first four are reported one
      // by one, which keeps the output readable when a whole script is absent. The total is
      // checked after the loop.
      if (!found && ++missing < 5) ADD_FAILURE() << lang << ": no glyph for U+" << std::hex << cp;
    }
    EXPECT_EQ(missing, 0) << lang;
  }
}

// A text opens a fallback face only for a character the faces before it
// lack: each face opened at a size holds its own face and glyph cache, and a
// best-fit label measures at several sizes.
TEST_F(TextTest, FallbackFacesOpenOnlyForCharactersTheFirstLacks) {
  struct Case {
    const char* lang;
    const char* text;
  };
  const Case cases[] = {{"en", "Hello"}, {"en", "Hello 한국"}, {"en", "Go नमस्ते"}, {"ko", "점수 100"}, {"hi", "दूरी 5m"}};
  int size = 61;  // sizes no other text here uses, one a case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The faces the text needs: for each character the first face of the chain that has it.
    const auto& order = FontLibrary::FallbackChain(c.lang);
    size_t needed = 1;
    std::u32string cps;
    for (size_t i = 0; i < std::strlen(c.text);) {
      unsigned char b = c.text[i];
      int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
      char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (c.text[i + k] & 0x3F);
      i += size_t(n);
      if (cp == ' ') continue;
      for (size_t f = 0; f < order.size(); ++f)
        if (TTF_GlyphIsProvided32(FontLibrary::Get(order[f], 24), cp)) {
          needed = std::max(needed, f + 1);
          break;
        }
    }
    TextStyle st;
    st.lang = c.lang;
    st.size = size++;
    const size_t before = FontLibrary::openCount();
    EXPECT_GT(TextLayout::Measure(c.text, st).x, 0);
    EXPECT_EQ(FontLibrary::openCount() - before, needed);
  }
}

TEST(TextTextureTest, PartsSkipEmptyColumnsAndCopyLongOpaqueRunsAlone) {
  // An image by its columns' alpha (same on every row): runs of {alpha, width}.
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, int>> columns;
    int height;
    std::vector<TextTexture::Part> parts;
  };
  // A part is x, y, width, height and whether it is opaque. Opaque runs and gaps of 10 columns are
  // absorbed into the blended part, since 20 + 10 + 30 gives one part 60 wide, while those of 40
  // split it. In the last case the gap covers columns 60 to 99, so the final part starts at 100.
  const Case cases[] = {
      {"empty", {{0, 40}}, 8, {}},
      {"opaque, bands merged", {{255, 40}}, 12, {{0, 0, 40, 12, true}}},
      {"empty ends dropped", {{0, 10}, {128, 20}, {0, 3}}, 8, {{10, 0, 20, 8, false}}},
      {"short opaque run blended", {{128, 20}, {255, 10}, {128, 30}}, 8, {{0, 0, 60, 8, false}}},
      {"short empty gap blended", {{128, 20}, {0, 10}, {128, 30}}, 8, {{0, 0, 60, 8, false}}},
      {"long runs apart",
       {{128, 20}, {255, 40}, {0, 40}, {128, 4}},
       16,
       {{0, 0, 20, 16, false}, {20, 0, 40, 16, true}, {100, 0, 4, 16, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> row;
    // alpha is unsigned, so shifting 255 into the top byte stays in range. The colour is white
    // throughout and leaves alpha as the one thing that differs between columns.
    for (auto [alpha, n] : c.columns) row.insert(row.end(), size_t(n), alpha << 24 | 0xffffff);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < c.height; ++y) pixels.insert(pixels.end(), row.begin(), row.end());
    // The last argument is the row stride in pixels, not bytes; here the rows are packed, so it
    // equals the width.
    EXPECT_EQ(TextTexture::FindParts(pixels.data(), int(row.size()), c.height, int(row.size())), c.parts);
  }
}

// Outlined text: fill over outline, both colours baked, `pad` pixels of
// outline each side; its parts give the pixels of one whole copy.
TEST_F(TextTest, OutlinedTextIsOneTextureCopiedByItsPartsWithTheSamePixels) {
  TextStyle st;
  st.lang = "en";
  st.size = 80;
  st.bold = true;
  st.color = {1, 0, 0, 1};
  st.outlineColor = {0, 0, 1, 1};
  st.outlineWidth = 6;
  auto tex = TextLayout::Render("HIT!!", st);
  ASSERT_NE(tex, nullptr);
  // Fill and outline are different colours in one texture, so a single tint at draw time could not
  // recolour the fill alone. The box leaves out the padding and must agree with Measure, so that
  // layout and drawing use the same size.
  EXPECT_FALSE(tex->tinted);
  EXPECT_EQ(tex->pad, 6);
  EXPECT_EQ(Vec2(float(tex->boxWidth()), float(tex->boxHeight())), TextLayout::Measure("HIT!!", st));
  ASSERT_FALSE(tex->parts.empty());

  SDL_Renderer* r = engine->window().sdlRenderer();
  const SDL_Rect area = {0, 0, tex->width + 40, tex->height + 40};
  // Draws the text over a fresh two-coloured background and returns the pixels, either through
  // Draw with its parts or as one plain blended copy. The second background colour helps to show
  // up a part that is wrongly treated as opaque or left out.
  auto frame = [&](bool byParts, float alpha) {
    SDL_SetRenderDrawColor(r, 20, 120, 60, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 200, 200, 40, 255);
    SDL_Rect stripe = {0, 0, area.w, area.h / 3};
    SDL_RenderFillRect(r, &stripe);
    if (byParts) {
      tex->Draw(r, 20, 20, float(tex->width), float(tex->height), {1, 1, 1, alpha});
    } else {
      // Both ways use the same SDL texture, and its blend mode, colour and alpha settings persist
      // between draws. They are set again here so that the reference copy does not depend on what
      // Draw left behind.
      SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(tex->sdl, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex->sdl, Uint8(std::lround(alpha * 255)));
      SDL_Rect d = {20, 20, tex->width, tex->height};
      SDL_RenderCopy(r, tex->sdl, nullptr, &d);
    }
    std::vector<uint32_t> px(size_t(area.w) * size_t(area.h));
    SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), area.w * 4);
    return px;
  };
  for (float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(alpha);
    // The same pixels, give or take the rounding of two blending loops.
    std::vector<uint32_t> parts = frame(true, alpha), whole = frame(false, alpha);
    int worst = 0;
    // Shifts 0, 8 and 16 pick out blue, green and red. The alpha byte is left out, as the
    // comparison is about the visible colour.
    for (size_t i = 0; i < parts.size(); ++i)
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((parts[i] >> shift) & 0xff) - int((whole[i] >> shift) & 0xff)));
    EXPECT_LE(worst, 2);
  }

  // Across the stem of the H: outline, fill, outline.
  std::vector<uint32_t> px = frame(true, 1);
  std::string seen;
  for (int x = 0; x < area.w; ++x) {
    // The row is half way down the area and so below the stripe, which fills the top third; the
    // background there is 20, 120, 60, or 0xff14783c. Repeats are collapsed, so a stem of any
    // thickness adds a single letter.
    uint32_t p = px[size_t(20 + tex->height / 2) * size_t(area.w) + size_t(x)];
    // Edge pixels (a mix of two colours) are skipped.
    char c = p == 0xffff0000 ? 'f' : p == 0xff0000ff ? 'o' : p == 0xff14783c ? '.' : 0;
    if (c && (seen.empty() || seen.back() != c)) seen += c;
  }
  EXPECT_EQ(seen.substr(0, 4), ".ofo") << seen;
}

// Colour-tagged text keeps its colours inside the same outline as plain
// text ("<color=...>Score</color> 13" on the busy map).
TEST_F(TextTest, ColourTaggedTextIsOutlinedToo) {
  TextStyle st;
  st.lang = "en";
  st.size = 80;
  st.bold = true;
  st.richText = true;
  st.color = {1, 1, 1, 1};
  st.outlineColor = {0, 0, 1, 1};
  st.outlineWidth = 6;
  auto tex = TextLayout::Render("<color=#ff0000>H</color>I", st);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->pad, 6);
  SDL_Renderer* r = engine->window().sdlRenderer();
  // A known background has to be painted first, because the texture is transparent around the
  // letters and the scan identifies pixels by their exact colour.
  SDL_SetRenderDrawColor(r, 20, 120, 60, 255);
  SDL_RenderClear(r);
  SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_BLEND);
  const SDL_Rect d = {0, 0, tex->width, tex->height};
  SDL_RenderCopy(r, tex->sdl, nullptr, &d);
  std::vector<uint32_t> px(size_t(tex->width));
  // A single row at mid-height crosses the stems of both letters. The texture is copied to the
  // window's origin, so x in this row is also x in the texture.
  const SDL_Rect row = {0, tex->height / 2, tex->width, 1};
  SDL_RenderReadPixels(r, &row, SDL_PIXELFORMAT_ARGB8888, px.data(), tex->width * 4);
  std::string seen;
  for (uint32_t p : px) {
    char c = p == 0xffff0000 ? 'r' : p == 0xffffffff ? 'w' : p == 0xff0000ff ? 'o' : p == 0xff14783c ? '.' : 0;
    if (c && (seen.empty() || seen.back() != c)) seen += c;
  }
  // The red H's stems and the white I, each between outline.
  EXPECT_EQ(seen.substr(0, 4), ".oro") << seen;
  EXPECT_NE(seen.find("owo"), std::string::npos) << seen;
}

// In-run labels pop in by scale: the same text shares its rasters, sizes in
// motion come from a few size steps, and every frame shows the size asked for.
TEST_F(TextTest, LabelsShareRastersAndAScaleAnimationRasterisesOnlyItsSizeSteps) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  auto make = [&](const char* name, float y) {
    GameObject* o = GameObject::Create(name, root);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, y};
    rect->sizeDelta = {640, 160};
    auto* label = o->AddComponent<Label>();
    label->SetText("PERFECT!!");
    label->lang = "en";
    label->fontSize = 80;
    label->bold = true;
    label->wrap = false;
    label->outlineColor = {0.17f, 0.11f, 0.08f, 1};
    label->outlineWidth = 4;
    return label;
  };
  Label* first = make("first", 0.3f);
  Label* second = make("second", 0.7f);
  engine->Step();
  // Two labels with equal text and style cost one raster between them: the first to ask renders it
  // and the other finds it in the shared cache.
  EXPECT_EQ(first->renderCount() + second->renderCount(), 1);

  TextStyle exact;
  exact.lang = "en";
  exact.bold = true;
  exact.align = TextAlign::Center;
  int steps = 0, lastStep = 0;
  for (int i = 0; i <= 30; ++i) {
    const float s = 0.4f + 0.025f * float(i);  // 0.4 .. 1.15: a new size every frame
    first->transform()->SetLocalScale({s, s, 1});
    engine->Step();
    exact.size = int(std::lround(80 * s));
    // Counts how often the stepped size changes, which is the number of rasters the animation may
    // need. The comma keeps both updates under the if. Font sizes run from 80 * 0.4 = 32 to 80 *
    // 1.15 = 92, about 2 more each frame.
    if (Label::SizeStep(exact.size) != lastStep) ++steps, lastStep = Label::SizeStep(exact.size);
    // The raster may come from a nearby size step, but the size on screen has to follow the exact
    // font size. Width gets the larger tolerance, as rounding adds up over the nine characters.
    EXPECT_NEAR(first->renderedSize().y, TextLayout::Measure("PERFECT!!", exact).y, 1.5f) << s;
    EXPECT_NEAR(first->renderedSize().x, TextLayout::Measure("PERFECT!!", exact).x, 3.0f) << s;
  }
  // The extra 1 is the raster made before the animation began. Fewer than 16 steps over 31 frames
  // means that most frames reuse a texture.
  EXPECT_LE(first->renderCount(), 1 + steps);
  EXPECT_LT(steps, 16);
  // Held still, the label is rasterised at its own size.
  engine->Step();
  EXPECT_EQ(first->renderedSize(), TextLayout::Measure("PERFECT!!", exact));
  // Colours of outlined text are baked in: a colour change is a new raster, a colour seen before is not.
  const int before = first->renderCount();
  first->color = {0.97f, 0.74f, 0.25f, 1};
  engine->Step();
  first->color = Color::White();
  engine->Step();
  // Two colour changes, one raster: the new colour has to be baked, while the white version at
  // this size is still in the cache.
  EXPECT_EQ(first->renderCount() - before, 1);
  // Dropped from the shared cache, the texture is made again, not used after its end.
  const int kept = first->renderCount();
  // The label's texture goes away with the cache while the label is still showing it. Exactly one
  // new raster shows that it noticed the loss and asked again.
  TextCache::Clear();
  engine->Step();
  EXPECT_EQ(first->renderCount() - kept, 1);
}

// A counter that changes every frame leaves no trail: texts unused for two
// seconds leave the shared cache, while the ones on screen stay.
TEST_F(TextTest, SharedCacheStaysBoundedUnderATextChangingEveryFrame) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* o = GameObject::Create("counter", root);
  o->AddComponent<RectTransform>()->sizeDelta = {300, 80};
  auto* counter = o->AddComponent<Label>();
  counter->lang = "en";
  counter->outlineColor = Color::Black();
  counter->outlineWidth = 3;
  GameObject* p = GameObject::Create("still", root);
  p->AddComponent<RectTransform>()->sizeDelta = {300, 80};
  auto* still = p->AddComponent<Label>();
  still->lang = "en";
  still->SetText("FEVER");
  size_t most = 0;
  // With 60 frames to a second, two seconds of unused texts come to about 120 entries, so 200
  // leaves a margin. Without eviction the 600 different texts would pass that limit long before
  // the end.
  for (int i = 0; i < 600; ++i) {
    counter->SetText(std::to_string(i) + "m");
    engine->Step();
    // The peak is recorded on each frame, because the size after the last one would not reveal a
    // cache that had grown too large in between.
    most = std::max(most, TextCache::size());
  }
  EXPECT_GE(counter->renderCount(), 600);
  EXPECT_LE(most, 200u);
  // The unchanging label uses its entry on each frame, so its texture must outlive the two second
  // limit many times over without being rendered again.
  EXPECT_EQ(still->renderCount(), 1);
}

// A fitted label never leaves its box: a word too long to wrap shrinks to
// the width, a text that fits only below the minimum size goes below it,
// and a text that fits keeps its size.
TEST_F(TextTest, BestFitKeepsTheTextInsideItsBoxBothWays) {
  struct Case {
    const char* what;
    const char* text;
    const char* lang;
    Vec2 box;
    bool wrap;
    int expectSize;  // 0: any size that fits, at least the minimum
    bool belowMinimum;
  };
  const Case cases[] = {
      {"fits as it is", "Toll!", "de", {400, 80}, true, 46, false},
      {"one long word, wrapped box", "Ausgezeichnet!", "de", {220, 120}, true, 0, false},
      {"one long word, two lines high", "Überspringen", "de", {200, 90}, true, 0, false},
      {"one long word, one-line box", "Замечательно!", "ru", {220, 70}, false, 0, false},
      {"wraps to two lines, one fits", "Хорошая попытка!", "ru", {300, 70}, true, 0, false},
      {"only below the minimum", "Herzlichen Glückwunsch zum Abschluss!", "de", {140, 40}, true, 0, true},
  };
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* o = GameObject::Create(c.what, root);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = c.box;
    auto* label = o->AddComponent<Label>();
    label->SetText(c.text);
    label->lang = c.lang;
    label->fontSize = 46;
    label->bold = true;
    label->wrap = c.wrap;
    label->bestFit = true;
    label->minFontSize = 26;
    label->outlineColor = Color::Black();
    label->outlineWidth = 4;
    engine->Step();
    const Rect box = rect->screenRect();
    ASSERT_EQ(box.width, c.box.x);
    EXPECT_LE(label->renderedSize().x, box.width + 0.5f) << label->drawnFontSize();
    EXPECT_LE(label->renderedSize().y, box.height + 0.5f) << label->drawnFontSize();
    if (c.expectSize) EXPECT_EQ(label->drawnFontSize(), c.expectSize);
    EXPECT_EQ(label->drawnFontSize() < 26, c.belowMinimum) << label->drawnFontSize();
    TextStyle drawn;
    drawn.lang = c.lang;
    drawn.bold = true;
    drawn.size = label->drawnFontSize();
    drawn.wrapWidth = c.wrap ? box.width : 0;
    bool wordBroken = true;
    TextLayout::Measure(c.text, drawn, &wordBroken);
    EXPECT_FALSE(wordBroken) << "a word split across lines";
    // The largest size that fits: one more pixel would not.
    if (label->drawnFontSize() < 46) {
      TextStyle st;
      st.lang = c.lang;
      st.bold = true;
      st.size = label->drawnFontSize() + 1;
      st.wrapWidth = c.wrap ? box.width : 0;
      bool biggerBroken = false;
      const Vec2 bigger = TextLayout::Measure(c.text, st, &biggerBroken);
      EXPECT_TRUE(biggerBroken || bigger.x > box.width + 0.5f || bigger.y > box.height + 0.5f);
    }
    o->SetActive(false);
  }
}
