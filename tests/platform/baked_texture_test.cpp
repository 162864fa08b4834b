// Pictures composed at their settled size draw like the direct copies.
#include "platform/render/BakedTexture.h"

#include "platform/render/TextureCache.h"
#include "render_fixture.h"

namespace {

// Adds nothing to the render fixture; it gives these tests a suite name of their own while keeping
// the engine, the renderer and the pixel reader.
class BakedTextureTest : public RenderTest {};

// A 100x100 art: left half red, right half green, half transparent at the bottom.
std::string TwoColourSvg() {
  // The blue rectangle is painted last, over both halves, so the lower left is an even mix of red
  // and blue and the lower right one of green and blue.
  return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
         "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
         "<rect x='50' y='0' width='50' height='100' fill='#00ff00'/>"
         "<rect x='0' y='50' width='100' height='50' fill='#0000ff' fill-opacity='0.5'/></svg>";
}

TEST_F(BakedTextureTest, ComposesOnceTheLayoutRepeatsAndStartsOverWhenItChanges) {
  TextureCache::LoadFromBytes("Test/two", TwoColourSvg());
  Step();
  const Texture* tex = TextureCache::Get("Test/two");
  ASSERT_NE(tex, nullptr);
  SDL_Renderer* r = engine->window().sdlRenderer();
  // As a local it is destroyed before TearDown, while the engine's renderer still exists.
  BakedTexture baked;
  // A piece is a source rectangle followed by a target rectangle: here the whole 100x100 art is
  // stretched to 200x60.
  std::vector<BakedTexture::Piece> stretch = {{0, 0, 100, 100, 0, 0, 200, 60}};
  EXPECT_EQ(baked.Get(r, tex->sdl, 200, 60, stretch), nullptr);  // new layout: draw directly
  SDL_Texture* first = baked.Get(r, tex->sdl, 200, 60, stretch);
  ASSERT_NE(first, nullptr);
  // The same pointer shows that an unchanged layout reuses the texture.
  EXPECT_EQ(baked.Get(r, tex->sdl, 200, 60, stretch), first);
  int w = 0, h = 0;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 60);
  // Ten pixels wider is already another layout, so the two-call sequence begins again with a null
  // result.
  std::vector<BakedTexture::Piece> other = {{0, 0, 100, 100, 0, 0, 210, 60}};
  EXPECT_EQ(baked.Get(r, tex->sdl, 210, 60, other), nullptr);
}

TEST_F(BakedTextureTest, DrawsTheSamePixelsAsTheDirectCopy) {
  TextureCache::LoadFromBytes("Test/two", TwoColourSvg());
  Step();
  const Texture* tex = TextureCache::Get("Test/two");
  ASSERT_NE(tex, nullptr);
  SDL_Renderer* r = engine->window().sdlRenderer();
  SDL_SetTextureBlendMode(tex->sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex->sdl, 255, 255, 255);
  // The source is faded before composing. If that fade went into the composed picture, drawing it
  // at alpha 200 would fade it twice: red over the grey 40 would come out near 172 instead of 209.
  SDL_SetTextureAlphaMod(tex->sdl, 200);
  std::vector<BakedTexture::Piece> stretch = {{0, 0, 100, 100, 0, 0, 240, 80}};

  SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
  SDL_RenderClear(r);
  SDL_Rect d = {10, 10, 240, 80};
  SDL_RenderCopy(r, tex->sdl, nullptr, &d);
  // Read before the next clear wipes the frame. The points lie in the red part, the green part and
  // the lower left mix.
  SDL_Color direct[3] = {Pixel(20, 20), Pixel(200, 20), Pixel(100, 80)};

  BakedTexture baked;
  // The result is ignored because the first request for a layout gives null; it only makes the
  // next call compose.
  baked.Get(r, tex->sdl, 240, 80, stretch);
  SDL_Texture* composed = baked.Get(r, tex->sdl, 240, 80, stretch);
  ASSERT_NE(composed, nullptr);
  SDL_SetTextureAlphaMod(composed, 200);
  SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, composed, nullptr, &d);
  SDL_Color again[3] = {Pixel(20, 20), Pixel(200, 20), Pixel(100, 80)};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(again[i], direct[i].r, direct[i].g, direct[i].b, 3)) << i;
  // The source keeps its own tint and blending.
  Uint8 a = 0;
  SDL_GetTextureAlphaMod(tex->sdl, &a);
  EXPECT_EQ(a, 200);
}

}  // namespace

namespace {

// One see-through pixel is enough to lose the mark: the second art is translucent all over, while
// the circle is solid in the middle and leaves only its corners and edge clear.
TEST_F(BakedTextureTest, ArtWithoutTransparentPixelsIsMarkedOpaque) {
  TextureCache::LoadFromBytes("Test/solid", SolidSvg("#336699"));
  TextureCache::LoadFromBytes("Test/see-through",
                              "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                              "<rect x='0' y='0' width='64' height='64' fill='#ffffff' fill-opacity='0.9'/></svg>");
  TextureCache::LoadFromBytes("Test/round",
                              "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                              "<circle cx='32' cy='32' r='32' fill='#ffffff'/></svg>");
  Step();
  ASSERT_NE(TextureCache::Get("Test/solid"), nullptr);
  EXPECT_TRUE(TextureCache::Get("Test/solid")->opaque);
  EXPECT_FALSE(TextureCache::Get("Test/see-through")->opaque);
  EXPECT_FALSE(TextureCache::Get("Test/round")->opaque);
}

}  // namespace
