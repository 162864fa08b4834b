// Rasterised art kept in the cache folder between launches: a later launch
// (here: the cache's textures dropped) decodes the stored PNG instead of
// rasterising, and a damaged stored file is ignored and made again.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/SpriteRenderer.h"
#include "render_fixture.h"

namespace fs = std::filesystem;

namespace {
class RasterDiskCacheTest : public RenderTest {
 protected:
  std::string folder() { return Files::Join(Files::CacheDir(), RasterDiskCache::FolderName); }
  std::vector<fs::path> stored() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec))
      if (e.path().extension() == ".png") files.push_back(e.path());
    return files;
  }
  // Draws `art` once in the middle of the screen; the colour seen there.
  SDL_Color DrawAndRead(const char* art) {
    GameObject* o = GameObject::Create("s");
    o->AddComponent<SpriteRenderer>()->SetSprite(art);
    engine->Step();
    SDL_Color c = Pixel(360, 640);
    GameObject::Destroy(o);
    engine->Step();
    return c;
  }
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A valid PNG of another size than the file's name says.
  static std::string OtherSizePng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff00ff00);
    const std::string tmp = (fs::temp_directory_path() / ("other-size-" + std::to_string(::getpid()) + ".png")).string();
    IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    std::string bytes;
    Files::ReadFile(tmp, bytes, 1 << 20);
    fs::remove(tmp);
    return bytes;
  }
};

TEST_F(RasterDiskCacheTest, ALaterLaunchDecodesTheStoredRasterInsteadOfRasterising) {
  TextureCache::LoadFromBytes("Test/orange", SolidSvg("#ff8000"));
  const int rasters = TextureCache::rasterCount();
  EXPECT_TRUE(Near(DrawAndRead("Test/orange"), 255, 128, 0));
  EXPECT_EQ(TextureCache::rasterCount(), rasters + 1);
  RasterDiskCache::Drain();
  ASSERT_EQ(stored().size(), 1u);

  TextureCache::Clear();  // what a new launch starts with
  const int loads = RasterDiskCache::loadCount();
  EXPECT_TRUE(Near(DrawAndRead("Test/orange"), 255, 128, 0));
  EXPECT_EQ(RasterDiskCache::loadCount(), loads + 1);

  // Other bytes under the same name are other art: rasterised, not the old picture.
  TextureCache::LoadFromBytes("Test/orange", SolidSvg("#0000ff"));
  EXPECT_TRUE(Near(DrawAndRead("Test/orange"), 0, 0, 255));
  EXPECT_EQ(RasterDiskCache::loadCount(), loads + 1);
}

TEST_F(RasterDiskCacheTest, ADamagedStoredRasterIsIgnoredAndWrittenAgain) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string png = OtherSizePng();
  const Case cases[] = {
      {"empty", ""},
      {"not a PNG", "<svg>this is not a picture</svg>"},
      {"cut short", png.substr(0, png.size() / 2)},
      {"a PNG of another size", png},
  };
  TextureCache::LoadFromBytes("Test/teal", SolidSvg("#008080"));
  EXPECT_TRUE(Near(DrawAndRead("Test/teal"), 0, 128, 128));
  RasterDiskCache::Drain();
  ASSERT_EQ(stored().size(), 1u);
  const fs::path file = stored().front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, c.bytes);
    TextureCache::Clear();
    const int damaged = RasterDiskCache::damagedCount(), loads = RasterDiskCache::loadCount();
    EXPECT_TRUE(Near(DrawAndRead("Test/teal"), 0, 128, 128));
    EXPECT_EQ(RasterDiskCache::damagedCount(), damaged + 1);
    EXPECT_EQ(RasterDiskCache::loadCount(), loads);
    RasterDiskCache::Drain();
    // Written again whole: the next launch decodes it.
    TextureCache::Clear();
    EXPECT_TRUE(Near(DrawAndRead("Test/teal"), 0, 128, 128));
    EXPECT_EQ(RasterDiskCache::loadCount(), loads + 1);
  }
}

// Main-thread stores faster than the writer keeps up (a screen's first
// launch rasterises dozens of images): the copies waiting never hold more
// than the bound, and every file is still written.
TEST_F(RasterDiskCacheTest, QueuedWritesHoldAtMostTheBoundAndAllAreWritten) {
  constexpr int Side = 512;  // 1 MB of pixels each
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  const int count = int(RasterDiskCache::MaxQueuedBytes / (size_t(Side) * Side * 4)) * 3;
  const int stores = RasterDiskCache::storeCount();
  for (int i = 0; i < count; ++i) {
    SDL_FillRect(s, nullptr, 0xff000000u | uint32_t(i));  // each file its own content
    RasterDiskCache::Store(uint64_t(i + 1), 1, Side, s, false);
  }
  SDL_FreeSurface(s);
  RasterDiskCache::Drain();
  EXPECT_LE(RasterDiskCache::peakQueuedBytes(), RasterDiskCache::MaxQueuedBytes);
  EXPECT_EQ(RasterDiskCache::storeCount(), stores + count);
  EXPECT_EQ(stored().size(), size_t(count));
}

TEST_F(RasterDiskCacheTest, TrimDropsTheLeastRecentlyUsedFilesPastTheBound) {
  const std::string dir = folder();
  fs::create_directories(dir);
  const auto now = fs::file_time_type::clock::now();
  struct File {
    const char* name;
    int ageMinutes;
    bool kept;
  };
  const File files[] = {
      {"a-1-8.png", 30, false},      // oldest: goes first
      {"b-1-8.png", 20, true},       // newer ones fit in the bound
      {"c-1-8.png", 10, true},
      {"d-1-8.png.tmp-1-1", 60, false},  // a killed write's leftover
      {"e-1-8.png.tmp-1-2", 1, true},    // another game may be writing it now
      {"notes.txt", 60, true},           // not the cache's
  };
  for (const File& f : files) {
    WriteBytes(Files::Join(dir, f.name), std::string(1000, 'x'));
    fs::last_write_time(Files::Join(dir, f.name), now - std::chrono::minutes(f.ageMinutes));
  }
  RasterDiskCache::Trim(dir, 2000);
  for (const File& f : files) EXPECT_EQ(fs::exists(Files::Join(dir, f.name)), f.kept) << f.name;
}
}  // namespace
