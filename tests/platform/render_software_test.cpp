#include <SDL.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/render/SoftwareRaster.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render_fixture.h"

namespace {
// Textures made straight on the engine's (software) renderer: one whose
// pixels the software path knows, and a twin that SDL draws itself.
class SoftwareRasterTest : public RenderTest {
 protected:
  void TearDown() override {
    for (SDL_Texture* t : m_textures) {
      SoftwareRaster::ForgetPixels(t);
      SDL_DestroyTexture(t);
    }
    RenderTest::TearDown();
  }
  SDL_Renderer* R() { return engine->window().sdlRenderer(); }
  SDL_Texture* Solid(Uint32 argb, bool known, int w = 64, int h = 64) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    SDL_Texture* t = SDL_CreateTextureFromSurface(R(), s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (known) SoftwareRaster::RegisterPixels(R(), t, s);
    SDL_FreeSurface(s);
    m_textures.push_back(t);
    return t;
  }
  void Clear(Uint8 r, Uint8 g, Uint8 b) {
    SDL_RenderSetClipRect(R(), nullptr);
    SDL_SetRenderDrawColor(R(), r, g, b, 255);
    SDL_RenderClear(R());
  }
  // A square as two triangles split along its diagonal, at pixel corners.
  static std::vector<SDL_Vertex> Square(float x, float y, float side, SDL_Color c) {
    return {
        {{x, y}, c, {0, 0}}, {{x + side, y}, c, {1, 0}}, {{x + side, y + side}, c, {1, 1}}, {{x, y + side}, c, {0, 1}}};
  }
  std::vector<SDL_Texture*> m_textures;
};

bool Same(SDL_Color a, SDL_Color b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace

// Every pixel of a translucent quad is blended once: the centres on the
// diagonal shared by its two triangles neither twice nor not at all. That
// holds for textured, flat and shaded (vertex colours) quads alike.
TEST_F(SoftwareRasterTest, TrianglesSharingAnEdgeBlendEachPixelOnce) {
  ASSERT_TRUE(SoftwareRaster::IsSoftware(R()));
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  enum class Kind { Textured, Flat, Shaded };
  for (Kind kind : {Kind::Textured, Kind::Flat, Kind::Shaded}) {
    Clear(0, 0, 0);
    SDL_Texture* tex = kind == Kind::Textured ? Solid(0xffff0000, true) : nullptr;
    SDL_SetRenderDrawBlendMode(R(), SDL_BLENDMODE_BLEND);
    auto v = Square(100, 100, 100, kind == Kind::Textured ? SDL_Color{255, 255, 255, 128} : SDL_Color{255, 0, 0, 128});
    if (kind == Kind::Shaded) v[2].color.a = v[3].color.a = 130;  // the bottom edge
    SoftwareRaster::DrawGeometry(R(), tex, v.data(), 4, idx, 6);
    for (int k : {110, 150, 199}) {
      EXPECT_TRUE(Same(Pixel(k, k), {128, 0, 0, 255})) << "diagonal " << k << " kind " << int(kind);
      EXPECT_TRUE(Same(Pixel(k, 100 + 199 - k), {128, 0, 0, 255})) << k << " kind " << int(kind);
    }
    EXPECT_TRUE(Same(Pixel(99, 150), {0, 0, 0, 255}));
    EXPECT_TRUE(Same(Pixel(200, 150), {0, 0, 0, 255}));
  }
}

// A shaded quad's colour runs evenly from its top edge to its bottom one:
// a fade of one colour, and one colour into another.
TEST_F(SoftwareRasterTest, ShadedTrianglesBlendTheColourBetweenTheirVertices) {
  struct Case {
    const char* name;
    SDL_Color top, bottom;
  } cases[] = {
      {"fade", {255, 0, 0, 0}, {255, 0, 0, 255}},
      {"blue to red", {0, 0, 255, 255}, {255, 0, 0, 255}},
  };
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (const Case& c : cases) {
    Clear(0, 0, 0);
    SDL_SetRenderDrawBlendMode(R(), SDL_BLENDMODE_BLEND);
    auto v = Square(100, 100, 100, c.top);
    v[2].color = v[3].color = c.bottom;
    SoftwareRaster::DrawGeometry(R(), nullptr, v.data(), 4, idx, 6);
    for (int y : {100, 124, 149, 174, 199}) {
      const double t = (y + 0.5 - 100) / 100;                // top to bottom at the pixel's centre
      auto at = [t](Uint8 a, Uint8 b, Uint8 aa, Uint8 ba) {  // premultiplied over black
        return Uint8((a * aa * (1 - t) + b * ba * t) / 255 + 0.5);
      };
      const SDL_Color want = {at(c.top.r, c.bottom.r, c.top.a, c.bottom.a), 0,
                              at(c.top.b, c.bottom.b, c.top.a, c.bottom.a), 255};
      for (int x : {101, 150, 198}) EXPECT_TRUE(Same(Pixel(x, y), want)) << c.name << " " << x << "," << y;
    }
  }
}

// What the software path draws equals what SDL draws for the same call:
// copies with each blend mode and modulation, and a rotated, tinted quad.
TEST_F(SoftwareRasterTest, DrawsWhatSdlDraws) {
  struct Case {
    const char* name;
    Uint32 texel;
    SDL_BlendMode mode;
    SDL_Color mod;
  } cases[] = {
      {"opaque", 0xff3080c0, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
      {"translucent", 0x80ff8000, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
      {"tinted and faded", 0xc0ffffff, SDL_BLENDMODE_BLEND, {255, 128, 0, 100}},
      {"added", 0xa0406080, SDL_BLENDMODE_ADD, {255, 255, 255, 200}},
      {"replaced", 0x80ff0000, SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    Clear(90, 120, 60);
    SDL_Texture* ours = Solid(c.texel, true);
    SDL_Texture* sdls = Solid(c.texel, false);
    for (SDL_Texture* t : {ours, sdls}) {
      SDL_SetTextureBlendMode(t, c.mode);
      SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(t, c.mod.a);
    }
    const SDL_Rect src = {0, 0, 64, 64};
    SoftwareRaster::Copy(R(), ours, src, {10, 10, 64, 64});
    const SDL_Rect twin = {110, 10, 64, 64};
    SDL_RenderCopy(R(), sdls, &src, &twin);
    EXPECT_TRUE(Same(Pixel(40, 40), Pixel(140, 40))) << c.name;
  }
  // A quad turned 30 degrees with a vertex colour, through both paths.
  Clear(90, 120, 60);
  SDL_Texture* ours = Solid(0xd0ffc080, true);
  SDL_Texture* sdls = Solid(0xd0ffc080, false);
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (int k = 0; k < 2; ++k) {
    const float cx = k ? 400.0f : 200.0f, cy = 300, s = 0.5f, c = 0.866f, h = 60;
    const float px[4] = {-h, h, h, -h}, py[4] = {-h, -h, h, h}, u[4] = {0, 1, 1, 0}, w[4] = {0, 0, 1, 1};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = {{cx + px[i] * c - py[i] * s, cy + px[i] * s + py[i] * c}, {200, 255, 100, 180}, {u[i], w[i]}};
    if (k == 0)
      SoftwareRaster::DrawGeometry(R(), ours, v, 4, idx, 6);
    else
      SDL_RenderGeometry(R(), sdls, v, 4, idx, 6);
  }
  for (int dy : {-30, 0, 30}) EXPECT_TRUE(Same(Pixel(200, 300 + dy), Pixel(400, 300 + dy))) << dy;
}

// A scaled copy (a picture in a size animation) covers the pixels SDL's own
// scaled copy covers, in the same colour, growing or shrinking.
TEST_F(SoftwareRasterTest, ScaledCopyCoversWhatSdlCovers) {
  struct Case {
    const char* name;
    SDL_Rect src, dst;  // dst of the copy here; SDL's twin 300 pixels to the right
    Uint32 texel;
    SDL_Color mod;
  } cases[] = {
      {"grown", {0, 0, 64, 64}, {10, 10, 101, 83}, 0xff3080c0, {255, 255, 255, 255}},
      {"shrunk, part of the texture", {8, 16, 48, 40}, {20, 200, 29, 23}, 0xff3080c0, {255, 255, 255, 255}},
      {"translucent, tinted and faded", {0, 0, 64, 64}, {15, 400, 90, 120}, 0xc0ffffff, {255, 128, 0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear(90, 120, 60);
    SDL_Texture* ours = Solid(c.texel, true);
    SDL_Texture* sdls = Solid(c.texel, false);
    for (SDL_Texture* t : {ours, sdls}) {
      SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(t, c.mod.a);
    }
    SoftwareRaster::Copy(R(), ours, c.src, c.dst);
    const SDL_Rect twin = {c.dst.x + 300, c.dst.y, c.dst.w, c.dst.h};
    SDL_RenderCopy(R(), sdls, &c.src, &twin);
    // Corners just inside and just outside, and the middle.
    const int xs[] = {c.dst.x - 1, c.dst.x, c.dst.x + c.dst.w / 2, c.dst.x + c.dst.w - 1, c.dst.x + c.dst.w};
    const int ys[] = {c.dst.y - 1, c.dst.y, c.dst.y + c.dst.h / 2, c.dst.y + c.dst.h - 1, c.dst.y + c.dst.h};
    for (int x : xs)
      for (int y : ys) EXPECT_TRUE(Same(Pixel(x, y), Pixel(x + 300, y))) << x << "," << y;
  }
}

// The renderer's clip rectangle holds for both kinds of draw.
TEST_F(SoftwareRasterTest, ClipRectangleHolds) {
  Clear(0, 0, 0);
  SDL_Rect clip = {0, 0, 150, 720};
  SDL_RenderSetClipRect(R(), &clip);
  SDL_Texture* tex = Solid(0xff00ff00, true, 200, 200);
  SoftwareRaster::Copy(R(), tex, {0, 0, 200, 200}, {50, 300, 200, 200});
  auto v = Square(50, 50, 200, {255, 255, 255, 255});
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SoftwareRaster::DrawGeometry(R(), tex, v.data(), 4, idx, 6);
  SDL_RenderSetClipRect(R(), nullptr);
  EXPECT_TRUE(Same(Pixel(100, 100), {0, 255, 0, 255}));
  EXPECT_TRUE(Same(Pixel(100, 400), {0, 255, 0, 255}));
  EXPECT_TRUE(Same(Pixel(200, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Same(Pixel(200, 400), {0, 0, 0, 255}));
}

// Translucent art blends to the same pixels whether it is a world sprite or
// an interface image drawn at its own size.
TEST_F(SoftwareRasterTest, ImageAtItsOwnSizeBlendsLikeASprite) {
  TextureCache::LoadFromBytes(
      "Test/glass",
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect x='0' y='0' width='100' "
      "height='100' fill='#ff8040' fill-opacity='0.5'/></svg>");
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  sprite->SetSprite("Test/glass");
  sprite->transform()->SetLocalPosition({-2, 0, 0});  // centred at (160, 640)
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  GameObject* obj = GameObject::Create("image", root);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.75f, 0.5f};  // centred at (540, 640)
  rect->sizeDelta = {100, 100};
  obj->AddComponent<Image>()->SetSprite("Test/glass");
  Step(40);  // both at their own size by now
  for (int dy : {-30, 0, 30}) {
    const SDL_Color s = Pixel(160, 640 + dy), i = Pixel(540, 640 + dy);
    EXPECT_EQ(std::tuple(s.r, s.g, s.b), std::tuple(i.r, i.g, i.b)) << dy;
  }
}
