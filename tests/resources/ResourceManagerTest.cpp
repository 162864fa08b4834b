/*
 * Runs the resource manager inside a stepped engine against a small package on disk. Loads are
 * tasks on a scene object or callbacks on a manager, and results arrive only as frames are
 * stepped, so the tests start a load, step, then look at the result and the callback count. The
 * bundle list has to be read before paths resolve, which takes up to three steps at the start.
 * Further fixtures build a temporary package with a missing, truncated or wrongly marked list and
 * check what remains usable.
 */
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "resources/EffectManager.h"
#include "resources/InstanceManager.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A package with the fixture bundles: a (depends on b), b, ui/shared.bundle.
class ResourceManagerTest : public EngineFixture {
 protected:
  // PackageDir is virtual, so a derived fixture can build its folder at this point, before the
  // engine uses the path.
  void Configure(EngineOptions& o) override { o.packageDir = PackageDir(); }
  virtual std::string PackageDir() { return GAME_FIXTURE_DIR "/resources"; }
  // The manager is created first, as at start-up; its refresh starts then.
  void SetUp() override {
    EngineFixture::SetUp();
    ResourceManager::Instance();
  }

  ResourceManager* rm() { return ResourceManager::Instance(); }

  // Starts LoadAssetAsync<T> on a scene object; the result lands in `out`, `calls` counts callbacks.
  template <class T>
  void Load(const std::string& path, std::shared_ptr<T>& out, int& calls) {
    // The callback holds `out` and `calls` by reference, so both must outlive the steps in which
    // the load can finish.
    holder()->StartTask(rm()->LoadAssetAsync<T>(path, [&out, &calls](std::shared_ptr<T> asset) {
      out = std::move(asset);
      ++calls;
    }));
  }
  // Created on first use and then shared by the loads of one test.
  GameObject* holder() {
    if (!m_holder) m_holder = GameObject::Create("holder");
    return m_holder;
  }
  GameObject* m_holder = nullptr;
};

// Before the list is read no asset is known to exist, yet every path asked about here reports that
// it should be loaded, even one that is in no bundle. A load started this early is held and
// completes once the list is in.
TEST_F(ResourceManagerTest, LoadsWaitUntilTheCatalogueIsReady) {
  ResourceManager* manager = rm();
  EXPECT_FALSE(manager->IsCatalogLoaded());
  EXPECT_FALSE(manager->IsAssetExists("A/hello.txt"));
  EXPECT_TRUE(manager->IsAssetShouldLoad("A/hello.txt"));
  EXPECT_TRUE(manager->IsAssetShouldLoad("Nowhere/none.txt"));

  std::shared_ptr<TextAsset> text;
  int calls = 0;
  Load<TextAsset>("A/hello.txt", text, calls);  // started before the list is read
  EXPECT_EQ(calls, 0);
  Step(3);
  ASSERT_TRUE(manager->IsCatalogLoaded());
  EXPECT_EQ(manager->localListStatus(), ResourceManager::LocalListStatus::Loaded);
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "hello from a\n");
  EXPECT_EQ(text->name(), "Assets/Bundles/A/hello.txt");
}

// Listed and loaded are separate states: the path exists as soon as the catalogue is read, but the
// synchronous call returns null until an asynchronous load has opened the bundle.
// IsAssetShouldLoad tells the two apart.
TEST_F(ResourceManagerTest, SynchronousLoadNeedsTheBundleLoaded) {
  Step(3);
  EXPECT_TRUE(rm()->IsAssetExists("B/b.txt"));
  EXPECT_TRUE(rm()->IsAssetShouldLoad("B/b.txt"));
  EXPECT_EQ(rm()->LoadAsset<TextAsset>("B/b.txt"), nullptr);
  std::shared_ptr<TextAsset> text;
  int calls = 0;
  Load<TextAsset>("B/b.txt", text, calls);
  Step();
  ASSERT_TRUE(text);
  EXPECT_FALSE(rm()->IsAssetShouldLoad("B/b.txt"));
  const auto again = rm()->LoadAsset<TextAsset>("B/b.txt");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), "hello from b\n");
}

// Loading any asset of bundle b is enough: the text file is requested, and the panel template from
// the same bundle can then be fetched synchronously.
TEST_F(ResourceManagerTest, TemplatesComeFromLoadedBundles) {
  Step(3);
  EXPECT_EQ(InstanceManager::Instance()->GetFromAssetBundle("B/Panel"), nullptr);  // bundle b not loaded yet
  std::shared_ptr<TextAsset> text;
  int calls = 0;
  Load<TextAsset>("B/b.txt", text, calls);
  Step();
  GameObject* panel = InstanceManager::Instance()->GetFromAssetBundle("B/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Panel");
  ASSERT_EQ(panel->children().size(), 1u);
  EXPECT_EQ(panel->children()[0]->name(), "Title");
}

// Asked for before the bundle list is read and with bundle b not loaded, a
// bundle template still arrives: the request loads the bundle first.
void ExpectPanelArrives(std::function<void(std::function<void(GameObject*)>)> start) {
  GameObject* got = nullptr;
  int calls = 0;
  start([&](GameObject* o) {
    got = o;
    ++calls;
  });
  // Six frames leave room for the list to be read and the bundle to be opened before the callback.
  for (int i = 0; i < 6; ++i) Engine::Current()->Step();
  ASSERT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Panel");
}

TEST_F(ResourceManagerTest, AsyncPoolTemplateLoadsItsBundle) {
  ExpectPanelArrives([this](auto done) {
    holder()->StartTask(InstanceManager::Instance()->GetFromAssetBundleAsync("B/Panel", std::move(done)));
  });
  // `none` is null from the start, so only the call count shows that a missing template was
  // reported and not left hanging.
  GameObject* none = nullptr;
  int calls = 0;
  holder()->StartTask(InstanceManager::Instance()->GetFromAssetBundleAsync("B/NoSuchPanel", [&](GameObject* o) {
    none = o;
    ++calls;
  }));
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(none, nullptr);
}

// The same check through a callback interface: no holder object is needed to start the request.
TEST_F(ResourceManagerTest, AsyncEffectTemplateLoadsItsBundle) {
  ExpectPanelArrives(
      [](auto done) { EffectManager::Instance()->GetFromAssetBundleCallback("B/Panel", std::move(done)); });
}

// A requested path and the full stored name it must resolve to.
struct PathCase {
  const char* path;
  const char* storedName;  // nullptr: not found
};

// Separators and letter case do not matter, and the extension may be left out. The rest of the
// name must match in full: "beep" finds beep.ogg but "bee" does not, and a bare file name without
// its folder finds nothing.
TEST_F(ResourceManagerTest, PathsBackslashesCaseAndExtensions) {
  const PathCase cases[] = {
      {"A\\hello.txt", "Assets/Bundles/A/hello.txt"},
      {"a/HELLO.TXT", "Assets/Bundles/A/hello.txt"},
      {"A\\Data\\blob.bin", "Assets/Bundles/A/Data/blob.bin"},
      {"C/Clips/beep", "Assets/Bundles/C/Clips/beep.ogg"},  // named without its extension
      {"C/Clips/beep.ogg", "Assets/Bundles/C/Clips/beep.ogg"},
      {"C/Clips/bee", nullptr},
      {"hello.txt", nullptr},
      {"", nullptr},
  };
  // With the catalogue ready, one step per path is enough below, including paths that are not
  // found.
  Step(3);
  for (const PathCase& c : cases) {
    std::shared_ptr<BytesAsset> asset;
    int calls = 0;
    Load<BytesAsset>(c.path, asset, calls);
    Step();
    // An unknown path must still call back once, with null, or its caller would wait forever.
    EXPECT_EQ(calls, 1) << c.path;
    if (c.storedName) {
      ASSERT_TRUE(asset) << c.path;
      EXPECT_EQ(asset->name(), c.storedName);
    } else {
      EXPECT_FALSE(asset) << c.path;
    }
  }
  // The short name drops both the folder and the extension.
  EXPECT_EQ(rm()->FindBundleData("ui/shared.bundle")->ShortName(), "shared");
}

TEST_F(ResourceManagerTest, CallbackLoadRunsOnTheManager) {
  std::shared_ptr<TextAsset> text;
  int calls = 0;
  rm()->LoadAssetCallback<TextAsset>("B\\b.txt", [&](std::shared_ptr<TextAsset> asset) {
    text = std::move(asset);
    ++calls;
  });
  Step(3);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "hello from b\n");
}

// Both loads start before the list is read, so they reach bundle a together. The second has to
// share the first one's work, which loadCount shows.
TEST_F(ResourceManagerTest, TwoLoadsOfOneBundleInOneFrameOpenItOnce) {
  std::shared_ptr<TextAsset> first, second;
  int calls1 = 0, calls2 = 0;
  Load<TextAsset>("A/hello.txt", first, calls1);
  Load<TextAsset>("A/hello.txt", second, calls2);
  Step(3);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(calls1, 1);
  EXPECT_EQ(calls2, 1);
  EXPECT_EQ(rm()->FindBundleData("a")->loadCount, 1);
  // The manifest made b a dependency of a: it was loaded first, once.
  EXPECT_TRUE(rm()->FindBundleData("b")->IsLoaded());
  EXPECT_EQ(rm()->FindBundleData("b")->loadCount, 1);
}

TEST_F(ResourceManagerTest, ALoadWaitsForTheLoadInFlight) {
  Step(3);
  BundleData* b = rm()->FindBundleData("b");
  // Set by hand, with no load behind it, so the load below can only wait until the test clears it.
  b->IsLoading = true;  // another chain is loading it
  std::shared_ptr<TextAsset> text;
  int calls = 0;
  Load<TextAsset>("B/b.txt", text, calls);
  Step(5);
  EXPECT_EQ(calls, 0);
  // The other load ends (here by hand): the waiting load takes its bundle.
  std::string error;
  // The bundle is put in place and the flag cleared between two steps, so the waiting task sees
  // both changes at once when it resumes.
  b->AssetBundle = AssetBundle::LoadFromFile(ResourceManager::GetStreamingAssetsUrl("b"), &error);
  b->IsLoading = false;
  Step();
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(text);
  // Still zero: the waiting load used the bundle it was given and did not open the file itself.
  EXPECT_EQ(b->loadCount, 0);
}

// The test makes a and b depend on each other after the catalogue is read. Loading a must neither
// recurse forever nor wait on its own flag, and must leave both bundles loaded.
TEST_F(ResourceManagerTest, DependencyCycleLoadsBothAndEnds) {
  Step(3);
  BundleData* a = rm()->FindBundleData("a");
  BundleData* b = rm()->FindBundleData("b");
  a->Dependencies = {b};
  b->Dependencies = {a};
  bool done = false;
  // The lambda takes parameters and captures nothing on purpose. Coroutine parameters are copied
  // into its frame, whereas the lambda object, with any captures, is gone by the time the task
  // resumes.
  holder()->StartTask([](ResourceManager* manager, bool* flag) -> Task {
    co_await manager->LoadBundleAsync("a");
    *flag = true;
  }(rm(), &done));
  Step(3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(a->IsLoaded());
  EXPECT_TRUE(b->IsLoaded());
  // A flag left set would keep later loads waiting, and WaitForLoading below would not finish.
  EXPECT_FALSE(a->IsLoading);
  EXPECT_FALSE(b->IsLoading);
  bool waited = false;
  holder()->StartTask([](ResourceManager* manager, bool* flag) -> Task {
    co_await manager->WaitForLoading();
    *flag = true;
  }(rm(), &waited));
  Step();
  EXPECT_TRUE(waited);
}

// FindBundleData only looks, so the first call finds nothing. GetBundle also returns null but
// leaves a record behind, marked remote, which is then found whatever the letter case.
TEST_F(ResourceManagerTest, UnknownBundleNamesGetAnEmptyRecord) {
  Step(3);
  EXPECT_EQ(rm()->FindBundleData("nothing"), nullptr);
  EXPECT_EQ(rm()->GetBundle("nothing"), nullptr);
  ASSERT_NE(rm()->FindBundleData("nothing"), nullptr);
  EXPECT_TRUE(rm()->FindBundleData("NOTHING")->IsRemote);
}

// A package folder made per test from the fixture's bundles and a given list.
class DamagedPackageTest : public ResourceManagerTest {
 protected:
  // The test name and process id keep parallel runs apart, and anything left in the folder is
  // cleared first. MakeList runs last because it writes into the StreamingAssets folder made here.
  // Only bundles a and b are copied.
  std::string PackageDir() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() / (std::string("game-pkg-") + info->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "StreamingAssets");
    const fs::path from = fs::path(GAME_FIXTURE_DIR "/resources/StreamingAssets");
    for (const char* f : {"a", "b"}) fs::copy_file(from / f, m_dir / "StreamingAssets" / f);
    MakeList(ReadAll(from / ResourceManager::LocalListName));
    return m_dir.string();
  }
  // The folder is deleted after the base class has torn down, so the package files last as long as
  // the engine.
  void TearDown() override {
    ResourceManagerTest::TearDown();
    fs::remove_all(m_dir);
  }
  // Receives the fixture's intact list. An override writes a changed one with WriteList, or writes
  // nothing.
  virtual void MakeList(const std::string& goodList) = 0;
  // The stream is a temporary, so the file is flushed and closed when the statement ends.
  void WriteList(const std::string& bytes) {
    std::ofstream(m_dir / "StreamingAssets" / ResourceManager::LocalListName, std::ios::binary) << bytes;
  }
  fs::path m_dir;
};

class MissingListTest : public DamagedPackageTest {
  void MakeList(const std::string&) override {}
};

// A missing list still counts as a finished catalogue. Otherwise the load started before it was
// read would wait forever; instead it calls back with null.
TEST_F(MissingListTest, CatalogueIsCompleteButEmpty) {
  std::shared_ptr<TextAsset> text;
  int calls = 0;
  Load<TextAsset>("A/hello.txt", text, calls);
  Step(3);
  EXPECT_TRUE(rm()->IsCatalogLoaded());
  EXPECT_EQ(rm()->localListStatus(), ResourceManager::LocalListStatus::Missing);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(text);
}

class TruncatedListTest : public DamagedPackageTest {
  // Cut inside the second entry: the first entry (a) stays listed.
  void MakeList(const std::string& good) override {
    // Looks for the length byte 1 followed by the name "b". The literal is split because "\x01b"
    // would be a single hex escape.
    const size_t second = good.find(
        "\x01"
        "b");
    ASSERT_NE(second, std::string::npos);
    // Keeps the length byte, the name and two of the four size bytes, so the cut falls inside the
    // size field of entry 2.
    WriteList(good.substr(0, second + 4));
  }
};

TEST_F(TruncatedListTest, EntriesBeforeTheDamageStay) {
  Step(3);
  EXPECT_TRUE(rm()->IsCatalogLoaded());
  EXPECT_EQ(rm()->localListStatus(), ResourceManager::LocalListStatus::Damaged);
  // The message counts entries from one.
  EXPECT_NE(rm()->localListError().find("entry 2"), std::string::npos) << rm()->localListError();
  EXPECT_TRUE(rm()->IsAssetExists("A/hello.txt"));
  EXPECT_FALSE(rm()->IsAssetExists("B/b.txt"));
}

class WrongMagicTest : public DamagedPackageTest {
  // Only the four magic bytes change. The entries behind them stay intact, so their absence
  // afterwards comes from the magic check.
  void MakeList(const std::string& good) override { WriteList("XXXX" + good.substr(4)); }
};

TEST_F(WrongMagicTest, ListIsRejected) {
  Step(3);
  EXPECT_TRUE(rm()->IsCatalogLoaded());
  EXPECT_EQ(rm()->localListStatus(), ResourceManager::LocalListStatus::Corrupted);
  EXPECT_FALSE(rm()->IsAssetExists("A/hello.txt"));
}

}  // namespace
