// Textures and fonts live while they are used: the sizes a zoom passed
// through, the art of a closed screen and font sizes no label asks for any
// more are dropped, and what is asked for again is made again.
#include <algorithm>

#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "render_fixture.h"

namespace {
SpriteRenderer* MakeSprite(const char* art) {
  auto* s = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  s->SetSprite(art);
  return s;
}

TEST_F(RenderTest, AZoomLeavesOnlyTheSizeStillDrawn) {
  TextureCache::LoadFromBytes("Test/zoomed", SolidSvg("#ff0000"));
  SpriteRenderer* s = MakeSprite("Test/zoomed");
  engine->Step();
  const size_t before = TextureCache::textureCount();
  for (int i = 1; i <= 40; ++i) {
    const float k = 1.0f + i * 0.025f;  // 1x to 2x: several size buckets
    s->transform()->SetLocalScale({k, k, 1});
    engine->Step();
  }
  EXPECT_GT(TextureCache::textureCount(), before + 2);
  Step(int(TextureCache::StaleFrames) + 60);  // held at 2x
  // The exact size drawn and its bucket (asked for by the bounds); the
  // natural size and the buckets passed through are gone.
  EXPECT_EQ(TextureCache::textureCount(), before + 1);
  EXPECT_TRUE(Near(Pixel(360, 640), 255, 0, 0));
}

// A long zoom holds only the few sizes of its art drawn last, while the
// zoom goes on, and never drops a size drawn in the frame (a second sprite
// at the art's own size is not made again).
TEST_F(RenderTest, ALongZoomHoldsOnlyItsLatestSizes) {
  TextureCache::LoadFromBytes("Test/zoomed", SolidSvg("#ff0000"));
  SpriteRenderer* zoomed = MakeSprite("Test/zoomed");
  SpriteRenderer* still = MakeSprite("Test/zoomed");
  still->transform()->SetLocalPosition({-3, 0, 0});
  zoomed->transform()->SetLocalPosition({1, 0, 0});
  engine->Step();
  const size_t before = TextureCache::textureCount();  // the art's own size, both sprites
  size_t most = 0;
  for (int i = 1; i <= 80; ++i) {
    const float k = 1.0f + i * 0.0375f;  // 1x to 4x: a size bucket every few frames
    zoomed->transform()->SetLocalScale({k, k, 1});
    engine->Step();
    most = std::max(most, TextureCache::textureCount() - before);
  }
  EXPECT_GE(most, 2u);
  EXPECT_LE(most, TextureCache::MaxHeldSizes);
  // The still sprite's size was held throughout: asking for it makes nothing.
  const int made = TextureCache::rasterCount();
  EXPECT_NE(TextureCache::Get("Test/zoomed"), nullptr);
  EXPECT_EQ(TextureCache::rasterCount(), made);
  EXPECT_TRUE(Near(Pixel(60, 640), 255, 0, 0));
}

TEST_F(RenderTest, AScreenChangeDropsTheArtItsFirstFrameDoesNotDraw) {
  TextureCache::LoadFromBytes("Test/closed", SolidSvg("#0000ff"));
  TextureCache::LoadFromBytes("Test/open", SolidSvg("#00ff00", 50, 50));
  SpriteRenderer* closed = MakeSprite("Test/closed");
  engine->Step();
  const size_t held = TextureCache::textureCount();
  // The change: the old screen hidden, the new one shown, in one frame.
  closed->gameObject()->SetActive(false);
  MakeSprite("Test/open");
  TextureCache::ReleaseUnusedAfter(engine->frame());
  engine->Step();
  EXPECT_EQ(TextureCache::textureCount(), held);  // the new screen's only
  EXPECT_TRUE(Near(Pixel(360, 640), 0, 255, 0));
  closed->gameObject()->SetActive(true);  // asked for again: made again
  closed->sortingOrder = 1;
  engine->Step();
  EXPECT_EQ(TextureCache::textureCount(), held + 1);
  EXPECT_TRUE(Near(Pixel(360, 640), 0, 0, 255));
}

TEST_F(RenderTest, AFontSizeNoLongerAskedForIsClosedAndOpensAgain) {
  using Face = FontLibrary::Face;
  ASSERT_NE(FontLibrary::Get(Face::Latin, 23), nullptr);
  ASSERT_NE(FontLibrary::Get(Face::Latin, 24), nullptr);
  const size_t open = FontLibrary::openCount();
  for (uint64_t i = 0; i < FontLibrary::UnusedFrames + 61; ++i) {
    FontLibrary::Get(Face::Latin, 24);  // still in use
    engine->Step();
  }
  EXPECT_EQ(FontLibrary::openCount(), open - 1);
  EXPECT_NE(FontLibrary::Get(Face::Latin, 23), nullptr);
  EXPECT_EQ(FontLibrary::openCount(), open);
}
}  // namespace
