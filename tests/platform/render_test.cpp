/*
 * Builds small scenes in the RenderTest fixture, advances them with engine->Step(), then judges
 * the frame by pixels read back, by RenderSystem's last draw order or by counters such as
 * TextureCache::rasterCount. Art is registered from SVG bytes under a name before a step draws it,
 * and results are read after the step. The pixel figures rest on a 720 x 1280 view at 100 pixels
 * per world unit, so the world origin lands at (360, 640) and Pixel's y grows downwards. Counters
 * are compared with a baseline taken inside the same test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "render_fixture.h"

namespace {
// Returns the component, not the object; callers reach the object through gameObject() or
// transform(). The art name need not be registered: the missing-art test passes an unknown one.
SpriteRenderer* MakeSprite(const char* name, const char* art, const char* layer, int order = 0,
                           GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->SetSprite(art);
  s->SetSortingLayerName(layer);
  s->sortingOrder = order;
  return s;
}
}  // namespace

TEST_F(RenderTest, LaterSortingLayerDrawsOnTopWhateverTheCreationOrder) {
  TextureCache::LoadFromBytes("Test/green", SolidSvg("#00ff00"));
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000"));
  TextureCache::LoadFromBytes("Test/blue", SolidSvg("#0000ff"));
  // All three sprites overlap at the origin. This one is created first and has the lowest order, 0
  // against 50 and 100, so its layer alone can put it last.
  SpriteRenderer* top = MakeSprite("top", "Test/green", "Default+1");
  SpriteRenderer* below = MakeSprite("below", "Test/red", "Default", 50);
  SpriteRenderer* bg = MakeSprite("bg", "Test/blue", "BG", 100);
  engine->Step();
  EXPECT_TRUE(Near(Pixel(360, 640), 0, 255, 0));
  // Index 0 is drawn first and so lies at the bottom; the last entry covers the others.
  const auto& order = RenderSystem::Instance()->lastDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], bg);
  EXPECT_EQ(order[1], below);
  EXPECT_EQ(order[2], top);
}

TEST_F(RenderTest, OrderInLayerThenHierarchyOrderBreakTies) {
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000"));
  // Created first, yet expected last: order 5 outranks the two sprites of order 0, which leaves
  // the hierarchy to decide between those two.
  SpriteRenderer* high = MakeSprite("high", "Test/red", "Default", 5);
  GameObject* parent = GameObject::Create("parent");
  SpriteRenderer* first = MakeSprite("first", "Test/red", "Default", 0, parent);
  SpriteRenderer* second = MakeSprite("second", "Test/red", "Default", 0, parent);
  second->transform()->SetAsFirstSibling();  // hierarchy order, not creation order
  engine->Step();
  const auto& order = RenderSystem::Instance()->lastDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], second);
  EXPECT_EQ(order[1], first);
  EXPECT_EQ(order[2], high);
}

TEST_F(RenderTest, InactiveDisabledAndCulledRenderersAreNotDrawn) {
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000"));
  MakeSprite("inactive", "Test/red", "Default")->gameObject()->SetActive(false);
  MakeSprite("disabled", "Test/red", "Default")->SetEnabled(false);
  SpriteRenderer* culled = MakeSprite("culled", "Test/red", "Default");
  culled->gameObject()->layer = 5;
  // Layer 5 is bit 5 of the mask. Clearing that bit hides the culled sprite, while the other two
  // sprites are kept out by their own active and enabled state.
  camera->cullingMask = ~(1u << 5);
  engine->Step();
  EXPECT_TRUE(RenderSystem::Instance()->lastDrawOrder().empty());
  EXPECT_TRUE(Near(Pixel(360, 640), 0, 0, 0));
}

TEST_F(RenderTest, UnknownSortingLayerDrawsAsDefault) {
  EXPECT_EQ(SortingLayers::Order("NoSuchLayer"), SortingLayers::Order("Default"));
  // The four strict comparisons chain, so together they fix the whole order from BG up to UI.
  EXPECT_LT(SortingLayers::Order("BG"), SortingLayers::Order("Default-1"));
  EXPECT_LT(SortingLayers::Order("Default-1"), SortingLayers::Order("Default"));
  EXPECT_LT(SortingLayers::Order("Default"), SortingLayers::Order("Default+1"));
  EXPECT_LT(SortingLayers::Order("Default+1"), SortingLayers::Order("UI"));
}

TEST_F(RenderTest, CameraConversionsAtTheDesignSize) {
  struct Case {
    Vec3 world;
    // x and y are fractions of the view, but z is the depth in front of the camera in world units:
    // 10 for points on the plane z = 0.
    Vec3 viewport;
  };
  // Lanes at x = -2.2, 0, 2.2; the view is 7.2 x 12.8 world units.
  const Case cases[] = {
      {{0, 0, 0}, {0.5f, 0.5f, 10}},
      {{-2.2f, 0, 0}, {0.5f - 2.2f / 7.2f, 0.5f, 10}},
      {{2.2f, 3.4f, 0}, {0.5f + 2.2f / 7.2f, 0.5f + 3.4f / 12.8f, 10}},
      {{-3.6f, -6.4f, 0}, {0, 0, 10}},
      {{3.6f, 6.4f, 0}, {1, 1, 10}},
  };
  // 1280 pixels over a view 12.8 units high gives 100.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 100);
  for (const Case& c : cases) {
    Vec3 v = camera->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-5f);
    // The viewport point goes back with its depth still in z. The tolerance is wider than above
    // because an error in the fraction is multiplied by the view's size in units.
    Vec3 back = camera->ViewportToWorldPoint(v);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    // Screen y rises with world y, unlike the rows Pixel reads: world y 3.4 gives 0.765625 of
    // 1280, so 980 counted from the bottom.
    Vec3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.viewport.x * 720, 1e-2f);
    EXPECT_NEAR(s.y, c.viewport.y * 1280, 1e-2f);
    Vec3 w = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
  }
  // A moved (shaken) camera shifts the view with it.
  camera->transform()->SetLocalPosition({0.15f, 0, -10});
  EXPECT_NEAR(camera->WorldToViewportPoint({0.15f, 0, 0}).x, 0.5f, 1e-6f);
}

TEST_F(RenderTest, CameraFitSizeForTallerAndWiderScreens) {
  EXPECT_FLOAT_EQ(Camera::FitSize(720, 1280), 6.4f);
  // The size is half the view's height. Keeping the half width at 3.6 units needs 3.6 * 2340 /
  // 1080 = 7.8. On the 1536 x 2048 screen the same sum gives 4.8, below the design's 6.4, so 6.4
  // stands.
  EXPECT_NEAR(Camera::FitSize(1080, 2340), 7.8f, 1e-3f);  // 9:19.5
  EXPECT_FLOAT_EQ(Camera::FitSize(1536, 2048), 6.4f);     // wider than 9:16: the height rules
  // The pixel size and the orthographic size must change together: half the width is then 7.8 *
  // 1080 / 2340 = 3.6 units, the right edge checked below.
  camera->SetPixelSizeOverride(1080, 2340);
  camera->orthographicSize = Camera::FitSize(1080, 2340);
  // The design width (7.2 units) still spans the screen exactly.
  EXPECT_NEAR(camera->ViewportToWorldPoint({1, 0.5f, 0}).x, 3.6f, 1e-3f);
}

TEST_F(RenderTest, ParticleLifetimeFromItsFigures) {
  GameObject* o = GameObject::Create("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 1;
  // Two figures are a range to draw from, here a delay between 0 and 0.5 s.
  ps->startDelay = {0, 0.5f};
  ps->startLifetime = {1, 2};
  ps->rateOverTime = 30;
  ps->bursts = {{0, 5}};
  // A fixed seed makes the random delays and lifetimes the same on each run.
  ps->SetSeed(7);
  // The longest case counts: 0.5 s of delay, 1 s of emission and 2 s for a particle born at the
  // very end.
  EXPECT_FLOAT_EQ(ps->TotalDuration(), 3.5f);
  ASSERT_TRUE(ps->isPlaying());
  int maxCount = 0;
  double diedAt = -1;
  // Capped at 300 frames so an effect that never dies ends the loop with diedAt still -1, which
  // the later assertion on diedAt rejects.
  for (int frame = 0; frame < 60 * 5 && diedAt < 0; ++frame) {
    engine->Step();
    maxCount = std::max(maxCount, ps->particleCount());
    if (!ps->IsAlive()) diedAt = Time::timeAsDouble();
  }
  // The burst alone gives 5, so a higher peak shows that the steady rate emitted as well.
  EXPECT_GT(maxCount, 5);
  ASSERT_GT(diedAt, 1.0);
  // Death is noticed at frame ends, hence two frames of slack.
  EXPECT_LE(diedAt, 3.5 + 2.0 / 60);
}

TEST_F(RenderTest, ParticleStopClearAndLoop) {
  GameObject* o = GameObject::Create("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->duration = 0.5f;
  ps->startLifetime = 0.2f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 3}};
  for (int i = 0; i < 70; ++i) engine->Step();  // a burst at the start of each 0.5 s cycle
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // Stop ends emission but may leave live particles to run out, so either outcome is accepted
  // here.
  EXPECT_TRUE(ps->IsAlive() || ps->particleCount() == 0);
  // Leftovers of the earlier burst must go first, or they would be counted along with the 3 new
  // particles.
  ps->Clear();
  ps->Play();
  engine->Step();
  EXPECT_EQ(ps->particleCount(), 3);
  // With true, the live particles go at once as well, without waiting for a step.
  ps->Stop(true);
  EXPECT_FALSE(ps->IsAlive());
  // The cap cuts the next burst of 3 down to 2.
  ps->maxParticles = 2;
  ps->Play();
  engine->Step();
  EXPECT_EQ(ps->particleCount(), 2);
}

// A pooled effect put away and taken out again replays from its start.
TEST_F(RenderTest, ParticlesPutAwayStartOverWhenEnabledAgain) {
  GameObject* o = GameObject::Create("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.1f;
  ps->startLifetime = 1;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 4}};
  engine->Step();
  ASSERT_EQ(ps->particleCount(), 4);
  // The particles live 1 s and one frame has passed, so the drop to zero comes from deactivation
  // and not from age. It takes effect before the next step.
  o->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  // No Play call follows: becoming active again is enough to restart a one-shot effect.
  o->SetActive(true);
  engine->Step();
  EXPECT_EQ(ps->particleCount(), 4);
}

// Unrotated particles are copied, rotated ones drawn as triangles; both
// honour the aspect (a thin streak covers a narrow area).
TEST_F(RenderTest, ParticleAspectNarrowsTheQuadRotatedOrNot) {
  TextureCache::LoadFromBytes("Test/white", SolidSvg("#ffffff", 64, 64));
  // A half turn covers the same rectangle as no turn, so the same sample points serve both drawing
  // paths.
  for (float rotation : {0.0f, 180.0f}) {
    GameObject* o = GameObject::Create("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->texture = "Test/white";
    ps->looping = false;
    ps->startSpeed = 0;
    ps->startLifetime = 5;
    ps->startSize = 4;   // 400 px tall
    ps->aspect = 0.25f;  // 100 px wide
    ps->startRotation = rotation;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 1}};
    engine->Step();
    engine->Step();
    const int cx = engine->window().width() / 2, cy = engine->window().height() / 2;
    EXPECT_TRUE(Near(Pixel(cx, cy), 255, 255, 255)) << rotation;
    // The quad reaches 50 px sideways and 200 px up and down. This point is near its corner; the
    // next, 70 px out, would be white if the aspect were ignored.
    EXPECT_TRUE(Near(Pixel(cx + 40, cy + 180), 255, 255, 255)) << rotation;
    EXPECT_TRUE(Near(Pixel(cx + 70, cy), 0, 0, 0)) << rotation;
    // The particle lives 5 s, so it has to be gone before the next rotation is drawn, or it could
    // satisfy the samples in its place.
    GameObject::Destroy(o);
    engine->Step();
  }
}

TEST_F(RenderTest, ParticleFiguresFromCodeAreHeldToTheirBounds) {
  // Values a template may not give, set in code: a tiny looping cycle must
  // not spin, a huge rate or count must not allocate without end.
  GameObject* o = GameObject::Create("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->duration = 1e-30f;
  ps->rateOverTime = 1e30f;
  ps->maxParticles = 1 << 30;
  // Longer than the simulated second, so no particle expires and the count shows what emission and
  // the cap allow.
  ps->startLifetime = 100;
  ps->Simulate(1.0f);
  // Every ordered comparison with NaN is false, so a plain range check can let it through; the
  // count and the playing state must survive it.
  ps->Simulate(std::numeric_limits<float>::quiet_NaN());
  EXPECT_LE(ps->particleCount(), ParticleSystem::MaxParticles);
  // Without a lower bound, a system that emitted nothing would pass too.
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RenderTest, TextureOffsetWrapsInSimpleAndTiledModes) {
  // Upper half red, lower half blue.
  TextureCache::LoadFromBytes("Test/split",
                              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                              "<rect x='0' y='0' width='100' height='50' fill='#ff0000'/>"
                              "<rect x='0' y='50' width='100' height='50' fill='#0000ff'/></svg>");
  SpriteRenderer* s = MakeSprite("map", "Test/split", "BG");
  struct Case {
    SpriteRenderer::DrawMode mode;
    Vec2 size, offset;
    // The colour expected at the top edge; the bottom edge must show the other one. An offset of
    // 0.5 swaps the halves, and whole numbers change nothing.
    bool topRed;
  };
  const Case cases[] = {
      {SpriteRenderer::DrawMode::Simple, {}, {0, 0}, true},
      {SpriteRenderer::DrawMode::Simple, {}, {0, 0.5f}, false},
      {SpriteRenderer::DrawMode::Simple, {}, {0, 1.5f}, false},    // wraps
      {SpriteRenderer::DrawMode::Simple, {}, {0, 1000.0f}, true},  // a long run's offset
      {SpriteRenderer::DrawMode::Simple, {}, {0, -0.5f}, false},
      {SpriteRenderer::DrawMode::Tiled, {1, 2}, {0, 0}, true},
      {SpriteRenderer::DrawMode::Tiled, {1, 2}, {0, 0.5f}, false},
  };
  for (const Case& c : cases) {
    // One renderer serves all cases, so mode, size and offset are each set again and nothing
    // carries over from the case before.
    s->drawMode = c.mode;
    s->size = c.size;
    s->textureOffset = c.offset;
    engine->Step();
    // Simple cases leave the size at zero and use the art's own 1 unit, so halfH is 50 and the
    // samples are at y 600 and 680. Tiled cases are 2 units high: halfH is 100, with samples at
    // 550 and 730.
    float halfH = (c.size.y > 0 ? c.size.y : 1) * 50;
    // Sample just inside the top and bottom edges, and for tiles the seam's sides.
    SDL_Color top = Pixel(360, int(640 - halfH + 10)), bottom = Pixel(360, int(640 + halfH - 10));
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.y << " tiled "
                                    << (c.mode == SpriteRenderer::DrawMode::Tiled));
    EXPECT_TRUE(Near(top, c.topRed ? 255 : 0, 0, c.topRed ? 0 : 255)) << int(top.r) << "," << int(top.b);
    EXPECT_TRUE(Near(bottom, c.topRed ? 0 : 255, 0, c.topRed ? 255 : 0)) << int(bottom.r) << "," << int(bottom.b);
    if (c.mode == SpriteRenderer::DrawMode::Tiled) {
      // Two tiles meet at y 640. Just above is the lower half of the upper tile, just below the
      // upper half of the lower one, so at offset 0 blue meets red.
      SDL_Color aboveSeam = Pixel(360, 630), belowSeam = Pixel(360, 650);
      EXPECT_TRUE(Near(aboveSeam, c.topRed ? 0 : 255, 0, c.topRed ? 255 : 0));
      EXPECT_TRUE(Near(belowSeam, c.topRed ? 255 : 0, 0, c.topRed ? 0 : 255));
    }
  }
}

TEST_F(RenderTest, SpriteColourFlipAndRotation) {
  TextureCache::LoadFromBytes("Test/white", SolidSvg("#ffffff", 200, 100));
  SpriteRenderer* s = MakeSprite("s", "Test/white", "Default");
  s->color = {1, 0.5f, 0, 0.5f};
  engine->Step();
  // Half-transparent over black: red is 255 * 0.5, about 128, and green 255 * 0.5 * 0.5, about 64.
  EXPECT_TRUE(Near(Pixel(360, 640), 128, 64, 0, 3));
  EXPECT_TRUE(Near(Pixel(360 + 95, 640), 128, 64, 0, 3));  // 2 x 1 units
  EXPECT_TRUE(Near(Pixel(360, 640 + 45), 128, 64, 0, 3));
  EXPECT_TRUE(Near(Pixel(360, 640 + 60), 0, 0, 0));
  s->transform()->SetLocalRotation(90);  // now 1 x 2 units, drawn as triangles
  engine->Step();
  // The long side now runs vertically: 90 px down is inside the 100 px half height, and 90 px
  // sideways is outside the 50 px half width.
  EXPECT_TRUE(Near(Pixel(360, 640 + 90), 128, 64, 0, 6));
  EXPECT_TRUE(Near(Pixel(360 + 90, 640), 0, 0, 0));
}

TEST_F(RenderTest, ZoomedArtRasterisesOncePerSizeBucket) {
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000"));
  SpriteRenderer* s = MakeSprite("s", "Test/red", "Default");
  engine->Step();
  // Taken after the first step, so the initial raster is already counted.
  int before = TextureCache::rasterCount();
  for (int i = 0; i < 3; ++i) engine->Step();
  EXPECT_EQ(TextureCache::rasterCount(), before);  // same size: no new raster
  for (int i = 0; i < 40; ++i) {
    float k = 1.0f + i * 0.025f;  // zoom from 1x to 2x
    s->transform()->SetLocalScale({k, k, 1});
    engine->Step();
  }
  // Forty different sizes, from 100 to 197.5 px, may cost at most 9 rasters.
  EXPECT_LE(TextureCache::rasterCount() - before, 9);
  // Buckets round up: 100 goes to 112, 1280 is a bucket itself, and one pixel more moves on to
  // 1536.
  EXPECT_EQ(TextureCache::BucketFor(100), 112);
  EXPECT_EQ(TextureCache::BucketFor(1280), 1280);
  EXPECT_EQ(TextureCache::BucketFor(1281), 1536);
}

TEST_F(RenderTest, MissingArtDrawsNothingAndIsLoggedOnce) {
  int warnings = 0;
  // The sink holds a reference to the local counter, so it has to be removed before this test
  // returns.
  Log::SetSink([&](Log::Level, const std::string& line) {
    if (line.find("No/Such/Art") != std::string::npos) ++warnings;
  });
  // Keys already logged earlier in the process would silence the warning and leave the count at 0.
  Log::ForgetOnceKeys();
  MakeSprite("s", "No/Such/Art", "Default");
  for (int i = 0; i < 3; ++i) engine->Step();
  Log::SetSink(nullptr);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Near(Pixel(360, 640), 0, 0, 0));
}

TEST_F(RenderTest, LineIsDrawnWithItsWidthAndColour) {
  GameObject* o = GameObject::Create("line");
  auto* l = o->AddComponent<LineRenderer>();
  l->positions = {{-2, 0, 0}, {2, 0, 0}};
  l->width = 0.2f;
  l->SetColor({0, 1, 0, 1});
  engine->Step();
  EXPECT_TRUE(Near(Pixel(360, 640), 0, 255, 0));
  // The width of 0.2 units is 20 px, 10 each side of the line: 7 px off is inside, 15 px off
  // outside.
  EXPECT_TRUE(Near(Pixel(360, 640 + 7), 0, 255, 0));
  EXPECT_TRUE(Near(Pixel(360, 640 + 15), 0, 0, 0));
}

// A trail: the width narrows from `width` at the first point to `endWidth`
// at the last, and a texture lies across it (its top edge on the line's
// left side), stretched along it.
TEST_F(RenderTest, LineTapersAndCarriesItsTextureAcross) {
  TextureCache::LoadFromBytes("Test/across",
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                              "<rect width=\"16\" height=\"8\" fill=\"#ff0000\"/>"
                              "<rect y=\"8\" width=\"16\" height=\"8\" fill=\"#0000ff\"/></svg>");
  GameObject* o = GameObject::Create("trail");
  auto* l = o->AddComponent<LineRenderer>();
  // The line runs from pixel x 60 to 660. At x 90 it is 80 - 60 * 30 / 600 = 77 px wide, so 30 px
  // off is still covered; at x 650 it is 21 px wide, so 6 px off is covered and 30 px is not.
  l->positions = {{-3, 0, 0}, {3, 0, 0}};
  l->width = 0.8f;
  l->endWidth = 0.2f;
  l->texture = "Test/across";
  engine->Step();
  // Near the start: 80 pixels wide, red on one side of the line, blue on the other.
  EXPECT_TRUE(Near(Pixel(90, 640 - 30), 255, 0, 0));
  EXPECT_TRUE(Near(Pixel(90, 640 + 30), 0, 0, 255));
  // Near the end: about 20 pixels wide.
  EXPECT_TRUE(Near(Pixel(650, 640 - 30), 0, 0, 0));
  EXPECT_FALSE(Near(Pixel(650, 640 - 6), 0, 0, 0));
}

class ScreenshotTest : public RenderTest {
 protected:
  // Builds the path from dataDir, which must therefore be set before this hook runs, and keeps it
  // in shot so the test can open the same file.
  void configure(EngineOptions& o) override {
    shot = dataDir + "/shot.png";
    EngineOptions::Screenshot s;
    s.at = 1;
    s.path = shot;
    o.screenshots.push_back(s);
  }
  std::string shot;
};

TEST_F(ScreenshotTest, ScreenshotHoldsWhatTheRenderSystemDrew) {
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000"));
  MakeSprite("s", "Test/red", "Default");
  engine->Step();
  engine->Step();
  SDL_Surface* img = IMG_Load(shot.c_str());
  ASSERT_NE(img, nullptr) << shot;
  // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, so px[0] is red.
  // The conversion makes a second surface, and both are freed below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  // Rows are stepped by pitch, in bytes, since a row may be padded beyond width * 4.
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + 640 * rgba->pitch + 360 * 4;
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  const auto* corner = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(corner[0], 0);  // the camera's black background
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(img);
}

// Art held at one drawn size is rasterised once more at exactly that size
// (then copied 1:1); art whose size changes every frame keeps the size
// buckets, so an animation does not rasterise every frame.
TEST_F(RenderTest, SpriteHeldAtOneSizeGetsExactPixelsOnce) {
  TextureCache::LoadFromBytes("Test/red", SolidSvg("#ff0000", 100, 100));
  SpriteRenderer* s = MakeSprite("held", "Test/red", "Default");
  s->transform()->SetLocalScale({0.93f, 0.93f, 1});  // 93 px: not a bucket size
  const int before = TextureCache::rasterCount();
  for (int i = 0; i < 60; ++i) engine->Step();
  // Counted before GetExact is called, so the figure comes from drawing alone.
  EXPECT_EQ(TextureCache::rasterCount() - before, 2);  // the bucket, then the exact size
  const Texture* exact = TextureCache::GetExact("Test/red", 93, 93);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->width, 93);
  // 93 px reaches 46.5 px from the centre: 45 is inside, 48 outside.
  EXPECT_TRUE(Near(Pixel(360 + 45, 640), 255, 0, 0));
  EXPECT_TRUE(Near(Pixel(360 + 48, 640), 0, 0, 0));

  const int held = TextureCache::rasterCount();
  // The drawn size grows by 0.4 px a frame, from 50 to 97.6 px, so it never holds still long
  // enough to earn an exact raster.
  for (int i = 0; i < 120; ++i) {
    s->transform()->SetLocalScale({0.5f + i * 0.004f, 0.5f + i * 0.004f, 1});
    engine->Step();
  }
  EXPECT_LE(TextureCache::rasterCount() - held, 8);  // buckets of one octave, no exact sizes
}

// Art registered under another name leaves a composed stack alone; new
// bytes for one of its pieces compose it again.
TEST_F(RenderTest, StackIsComposedAgainOnlyWhenOneOfItsPiecesChanges) {
  TextureCache::LoadFromBytes("Test/back", SolidSvg("#00ff00"));
  TextureCache::LoadFromBytes("Test/front", SolidSvg("#ff0000"));
  // The first Get of the joined name composes the stack, so the baseline below includes that work.
  ASSERT_NE(TextureCache::Get("Test/back|Test/front"), nullptr);
  const int composed = TextureCache::rasterCount();
  TextureCache::LoadFromBytes("Test/elsewhere", SolidSvg("#0000ff"));
  ASSERT_NE(TextureCache::Get("Test/back|Test/front"), nullptr);
  EXPECT_EQ(TextureCache::rasterCount(), composed);
  // The stack's own name does not change, so the new bytes under this piece's name must be what
  // makes the composed result stale.
  TextureCache::LoadFromBytes("Test/front", SolidSvg("#0000ff"));
  ASSERT_NE(TextureCache::Get("Test/back|Test/front"), nullptr);
  EXPECT_EQ(TextureCache::rasterCount(), composed + 2);
}
