// The software renderer's shortcuts draw what the plain way draws: large art
// copied block by block, a held tint baked into the art, and a stack of
// layers composed once.
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "render_fixture.h"

namespace {

class SoftwareCostTest : public RenderTest {
 protected:
  // A screen-sized layer sprite at the origin (7.2 x 12.8 world units).
  SpriteRenderer* Layer(const std::string& art, int order) {
    auto* r = GameObject::Create(art)->AddComponent<SpriteRenderer>();
    r->SetSprite(art);
    r->sortingOrder = order;
    return r;
  }
  void Sample(SDL_Color out[4]) {
    const int xs[4] = {20, 200, 500, 700}, ys[4] = {30, 300, 900, 1270};
    for (int i = 0; i < 4; ++i) out[i] = Pixel(xs[i], ys[i]);
  }
};

// 720x1280: an opaque top band, an empty middle, a translucent bottom.
std::string BandsSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
         "<rect x='0' y='0' width='720' height='400' fill='#c04020'/>"
         "<rect x='0' y='800' width='720' height='480' fill='#20c040' fill-opacity='0.5'/></svg>";
}
std::string StripesSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
         "<rect x='150' y='0' width='300' height='1280' fill='#2040ff' fill-opacity='0.3'/>"
         "<rect x='600' y='0' width='60' height='1280' fill='#ffffff'/></svg>";
}

TEST_F(SoftwareCostTest, LargeArtKnowsItsEmptyOpaqueAndMixedBlocks) {
  TextureCache::LoadFromBytes("Test/bands", BandsSvg());
  Step();
  const Texture* tex = TextureCache::Get("Test/bands");
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(tex->blocks.cols, 12);
  ASSERT_EQ(tex->blocks.rows, 20);
  EXPECT_EQ(tex->blocks.At(3, 0), TextureBlocks::Opaque);  // y 0..63
  EXPECT_EQ(tex->blocks.At(3, 6), TextureBlocks::Mixed);   // y 384..447: the band's edge
  EXPECT_EQ(tex->blocks.At(3, 9), TextureBlocks::Empty);   // y 576..639
  EXPECT_EQ(tex->blocks.At(3, 15), TextureBlocks::Mixed);  // translucent
  EXPECT_FALSE(tex->opaque);
}

TEST_F(SoftwareCostTest, BlockCopiesAndHeldTintsDrawTheSamePixels) {
  TextureCache::LoadFromBytes("Test/bands", BandsSvg());
  camera->backgroundColor = {0.2f, 0.2f, 0.6f, 1};
  SpriteRenderer* r = Layer("Test/bands", 0);
  r->color = {0.5f, 0.8f, 1, 1};
  Step();  // the first frames modulate the colour
  SDL_Color modulated[4];
  Sample(modulated);
  Step(4);  // the tint has held: drawn from the tinted copy
  SDL_Color baked[4];
  Sample(baked);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(baked[i], modulated[i].r, modulated[i].g, modulated[i].b, 2))
        << i << ": " << int(baked[i].r) << "," << int(baked[i].g) << "," << int(baked[i].b) << " vs "
        << int(modulated[i].r) << "," << int(modulated[i].g) << "," << int(modulated[i].b);
  EXPECT_TRUE(Near(baked[0], 96, 51, 32, 3));  // the opaque band, tinted
}

TEST_F(SoftwareCostTest, AStackDrawsLikeItsLayersInTurn) {
  TextureCache::LoadFromBytes("Test/bands", BandsSvg());
  TextureCache::LoadFromBytes("Test/stripes", StripesSvg());
  camera->backgroundColor = {0.3f, 0.3f, 0.3f, 1};
  SpriteRenderer* a = Layer("Test/bands", 0);
  SpriteRenderer* b = Layer("Test/stripes", 1);
  Step();
  SDL_Color apart[4];
  Sample(apart);
  b->SetEnabled(false);
  a->SetSprite(std::string("Test/bands") + TextureCache::StackSeparator + "Test/stripes");
  Step();
  SDL_Color stacked[4];
  Sample(stacked);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(stacked[i], apart[i].r, apart[i].g, apart[i].b, 2))
        << i << ": " << int(stacked[i].r) << "," << int(stacked[i].g) << "," << int(stacked[i].b) << " vs "
        << int(apart[i].r) << "," << int(apart[i].g) << "," << int(apart[i].b);
}

TEST_F(SoftwareCostTest, AStackOfArtOfDifferentSizesIsRefused) {
  TextureCache::LoadFromBytes("Test/bands", BandsSvg());
  TextureCache::LoadFromBytes("Test/small", SolidSvg("#ffffff"));
  Step();
  EXPECT_EQ(TextureCache::Get(std::string("Test/bands") + TextureCache::StackSeparator + "Test/small"), nullptr);
}

// The frame's clear is skipped only under art that paints every pixel of
// the view: anything less shows the background, never the last frame.
TEST_F(SoftwareCostTest, TheClearIsSkippedOnlyUnderArtThatPaintsTheWholeView) {
  TextureCache::LoadFromBytes("Test/solid", SolidSvg("#c04020", 720, 1280));
  TextureCache::LoadFromBytes("Test/bands", BandsSvg());
  camera->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
  struct Case {
    const char* name;
    void (*change)(SpriteRenderer*);
    int x, y;
    int r, g, b;
  } cases[] = {
      {"covering", [](SpriteRenderer*) {}, 360, 640, 192, 64, 32},
      {"shifted",
       [](SpriteRenderer* s) {
         s->transform()->SetLocalPosition({0.5f, 0, 0});
       },
       20, 640, 26, 51, 230},
      {"half alpha", [](SpriteRenderer* s) { s->color.a = 0.5f; }, 360, 640, 109, 58, 131},
      {"rotated", [](SpriteRenderer* s) { s->transform()->SetLocalRotation(5); }, 2, 2, 26, 51, 230},
      {"translucent art", [](SpriteRenderer* s) { s->SetSprite("Test/bands"); }, 360, 600, 26, 51, 230},
      {"too small",
       [](SpriteRenderer* s) {
         s->size = {7.0f, 12.8f};
       },
       2, 640, 26, 51, 230},
  };
  for (const Case& c : cases) {
    SpriteRenderer* layer = Layer("Test/solid", 0);
    Step();  // the whole view painted
    ASSERT_TRUE(Near(Pixel(c.x, c.y), 192, 64, 32, 3)) << c.name;
    c.change(layer);
    Step();
    SDL_Color got = Pixel(c.x, c.y);
    EXPECT_TRUE(Near(got, c.r, c.g, c.b, 3)) << c.name << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    GameObject::Destroy(layer->gameObject());
    Step();
  }
}

}  // namespace
