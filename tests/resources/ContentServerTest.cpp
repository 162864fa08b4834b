// The server refresh and remote bundles against a real HTTP server on
// loopback, serving the packer's server layout of the fixture package.
#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "LoopbackListen.h"
#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RawDeflate.h"
#include "platform/net/HttpClient.h"
#include "resources/BundleCache.h"
#include "resources/ResourceManager.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparing and serving. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Serves a folder's files from memory; a test may replace any of them and
// reads how often each was asked for.
class ContentServer {
 public:
  // Loads the whole folder before the server starts, keyed by request path:
  // root/android/1/android.list is served as /android/1/android.list. Later changes through Set
  // touch only the copy in memory, never the fixture on disk.
  explicit ContentServer(const fs::path& root) {
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (e.is_regular_file()) m_files["/" + fs::relative(e.path(), root).generic_string()] = ReadAll(e.path());
    }
    server.Get(R"(/.*)", [this](const httplib::Request& rq, httplib::Response& res) {
      // Requests are handled on the server's threads while the test reads and replaces files on
      // its own, so both maps are used only under this lock.
      std::lock_guard lock(m_mutex);
      // Counted before the lookup, so a request answered with 404 counts as well.
      ++m_requests[rq.path];
      const auto it = m_files.find(rq.path);
      if (it == m_files.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    // Binding comes before the listening thread starts, so the port is known and Url() is usable
    // once the constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    m_thread = ListenInBackground(server);
  }
  ~ContentServer() {
    // The stop has to come first: it ends the listening that the join waits for.
    server.stop();
    m_thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  void Set(const std::string& path, std::string bytes) {
    std::lock_guard lock(m_mutex);
    m_files[path] = std::move(bytes);
  }
  // Returns a copy that the caller can alter and hand back to Set. The path must be one already
  // served, because operator[] adds an empty file for an unknown one.
  std::string Get(const std::string& path) {
    std::lock_guard lock(m_mutex);
    return m_files[path];
  }
  int Requests(const std::string& path) {
    std::lock_guard lock(m_mutex);
    // A path that was never asked for gets a fresh count of 0.
    return m_requests[path];
  }

  httplib::Server server;
  int port = 0;

 private:
  std::mutex m_mutex;
  std::map<std::string, std::string> m_files;
  std::map<std::string, int> m_requests;
  std::thread m_thread;
};

// A loopback port bound and not listening: a connection there is refused.
class ClosedPortHolder {
 public:
  ClosedPortHolder() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which lets the system choose a free one;
    // getsockname then tells which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  // The socket stays open until here, which keeps the port from being given to another listener in
  // the meantime.
  ~ClosedPortHolder() { ::close(m_fd); }
  int port = 0;

 private:
  int m_fd = -1;
};

int ClosedPort() {
  // Static, so the port stays reserved until the process ends and each call returns the same one.
  static ClosedPortHolder holder;
  return holder.port;
}

constexpr const char* HashPath = "/android/1/android.hash";
constexpr const char* ListPath = "/android/1/android.list";
constexpr const char* ManifestPath = "/android/1/android";
constexpr const char* BundleAPath = "/android/2/a";

// Runs an engine on the fixture package with a real HTTP client. A test calls Start with a
// server's address, then LoadText to see which copy of a bundle is in use. Both step frames until
// their answer has come, and lines logged as errors are gathered on the way.
class ContentServerTest : public EngineFixture {
 protected:
  void Configure(EngineOptions& o) override {
    o.packageDir = GAME_FIXTURE_DIR "/resources";
    // Kept so that Restart can build another engine with the same package and folders.
    m_options = o;
  }
  void SetUp() override {
    EngineFixture::SetUp();
    HttpClient::Install(*engine);
    Log::SetSink([this](Log::Level level, const std::string& line) {
      if (level == Log::Level::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this fixture and a view may refer to a test's locals, so both are removed
    // before the engine is torn down.
    Log::SetSink(nullptr);
    ResourceManager::SetDownloadView(nullptr);
    EngineFixture::TearDown();
  }
  // A new process on the same device: a fresh engine over the same data folder.
  void Restart() {
    // The old engine must be gone before the new one is built; assigning alone would build the new
    // one while the old still lived.
    engine.reset();
    engine = std::make_unique<Engine>(m_options);
    ASSERT_TRUE(engine->Init());
    HttpClient::Install(*engine);
  }
  // The start-up of the manager with `url` stored as the content server.
  void Start(const std::string& url) {
    // Stored before the manager is first asked for, so that it starts with this address.
    Prefs::SetString("OSKER_CDN_URL", url);
    ResourceManager::Instance();
    StepUntil([] { return ResourceManager::Instance()->IsCatalogLoaded(); });
  }
  // Frames until `done`; the time bound only ends a test whose server never answers.
  template <class F>
  void StepUntil(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      // A failed ASSERT returns from this function only, and the caller carries on with its next
      // line.
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no answer from the content server";
      Step();
      std::this_thread::yield();
    }
  }
  std::string LoadText(const std::string& path) {
    // Stays in place when the load hands over a null asset, so a failed load differs from an empty
    // text.
    std::string text = "(none)";
    bool called = false;
    GameObject* holder = GameObject::Create("holder");
    holder->StartTask(ResourceManager::Instance()->LoadAssetAsync<TextAsset>(
        path, [&](std::shared_ptr<TextAsset> asset) {
          if (asset) text = asset->text();
          called = true;
        }));
    // The callback writes to locals of this function, so it must have run before the return.
    StepUntil([&] { return called; });
    return text;
  }

  static fs::path ServerRoot() { return GAME_FIXTURE_DIR "/resources-server/content"; }
  std::vector<std::string> errors;

 private:
  EngineOptions m_options;
};

// Starts three times on one data folder and counts requests: the hash is asked for at each start,
// the list only when the hash is new, and bundle a once in all.
TEST_F(ContentServerTest, TheCatalogueIsCachedAndFetchedAgainOnlyWhenItsHashChanges) {
  ContentServer server(ServerRoot());
  int views = 0;
  ResourceManager::SetDownloadView([&views](Task wait, std::function<float()>) {
    ++views;
    return wait;
  });

  // First start: nothing cached.
  Start(server.Url());
  ResourceManager* rm = ResourceManager::Instance();
  EXPECT_EQ(server.Requests(HashPath), 1);
  EXPECT_EQ(server.Requests(ListPath), 1);
  EXPECT_EQ(server.Requests(ManifestPath), 1);
  EXPECT_FALSE(rm->cachedHash().has_value());
  EXPECT_TRUE(rm->IsNewUpdate());
  // The cache holds the list exactly as served, still compressed.
  EXPECT_EQ(ReadAll(BundleCache::CatalogPath()), server.Get(ListPath));
  // Bundle a went from version 1 to 2 on the server: its assets come from there.
  EXPECT_EQ(rm->GetUncachedBundleSize(), rm->FindBundleData("a")->Size);
  EXPECT_EQ(LoadText("A/hello.txt"), "hello from the server\n");
  EXPECT_TRUE(rm->FindBundleData("a")->IsRemote);
  EXPECT_FALSE(rm->FindBundleData("b")->IsRemote);  // same version: the package's copy
  EXPECT_NE(LoadText("B/b.txt"), "(none)");
  EXPECT_EQ(server.Requests(BundleAPath), 1);
  // The view was shown for the bundle's download, not for the catalogue's.
  EXPECT_EQ(views, 1);
  EXPECT_EQ(rm->GetUncachedBundleSize(), 0u);

  // Second start, same hash: neither the catalogue nor the bundle is fetched again.
  Restart();
  Start(server.Url());
  rm = ResourceManager::Instance();
  EXPECT_EQ(server.Requests(HashPath), 2);
  EXPECT_EQ(server.Requests(ListPath), 1);
  ASSERT_TRUE(rm->cachedHash().has_value());
  EXPECT_EQ(*rm->cachedHash(), rm->latestHash());
  EXPECT_FALSE(rm->IsNewUpdate());
  EXPECT_EQ(LoadText("A/hello.txt"), "hello from the server\n");
  EXPECT_EQ(server.Requests(BundleAPath), 1);
  EXPECT_EQ(views, 1);  // taken from the cache: no overlay

  // Third start, the server announces another hash: the catalogue is fetched again.
  server.Set(HashPath, "12345\n");
  Restart();
  Start(server.Url());
  // Only the hash file was changed, so a new hash is enough to fetch the same list again.
  EXPECT_EQ(server.Requests(ListPath), 2);
  EXPECT_TRUE(ResourceManager::Instance()->IsNewUpdate());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ContentServerTest, UncachedBundlesArePrefetchedWithProgressAndNotKeptLoaded) {
  ContentServer server(ServerRoot());
  Start(server.Url());
  ResourceManager* rm = ResourceManager::Instance();
  // Bundle a is all there is to download, so its size is also the total expected in the reports.
  const uint32_t size = rm->FindBundleData("a")->Size;
  ASSERT_GT(size, 0u);
  EXPECT_EQ(rm->GetUncachedBundleSize(), size);
  std::vector<std::pair<uint32_t, uint32_t>> reports;
  bool done = false;
  GameObject* holder = GameObject::Create("holder");
  // The lambda captures nothing and takes pointers as parameters, because the coroutine outlives
  // the temporary lambda object. Parameters are copied into the coroutine's frame; captures would
  // be gone at its first resume.
  holder->StartTask([](ResourceManager* rm, std::vector<std::pair<uint32_t, uint32_t>>* reports, bool* done) -> Task {
    co_await rm->LoadUncachedBundleAsync([reports](uint32_t d, uint32_t t) { reports->emplace_back(d, t); });
    *done = true;
  }(rm, &reports, &done));
  StepUntil([&] { return done; });
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), std::make_pair(size, size));
  for (const auto& [d, t] : reports) EXPECT_LE(d, t);
  EXPECT_EQ(rm->GetUncachedBundleSize(), 0u);
  // Prefetching fills the cache without loading. The load below then reads the cached file, and
  // the request count stays at 1.
  EXPECT_FALSE(rm->FindBundleData("a")->IsLoaded());
  EXPECT_EQ(LoadText("A/hello.txt"), "hello from the server\n");
  EXPECT_EQ(server.Requests(BundleAPath), 1);
}

TEST_F(ContentServerTest, AReadOnlyLaunchNeitherAsksTheServerNorWritesACache) {
  ContentServer server(ServerRoot());
  Prefs::SetReadOnly(true);
  Start(server.Url());
  // The switch is static and would otherwise carry over into later tests.
  Prefs::SetReadOnly(false);
  EXPECT_EQ(server.Requests(HashPath), 0);
  EXPECT_FALSE(fs::exists(BundleCache::CatalogPath()));
  EXPECT_EQ(LoadText("A/hello.txt"), "hello from a\n");
}

TEST_F(ContentServerTest, TheAddressLosesOneTrailingSlash) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://cdn.example.com/game/", "https://cdn.example.com/game"},
      {"https://cdn.example.com/game", "https://cdn.example.com/game"},
      {"", ""},
  };
  Start("");
  ResourceManager* rm = ResourceManager::Instance();
  for (const auto& [in, out] : cases) {
    rm->SetURL(in);
    EXPECT_EQ(rm->URL(), out) << in;
    // The path is appended with its own leading slash, so an address that kept its slash would
    // give "game//android".
    EXPECT_EQ(rm->GetRemoteBundleURL(*rm->FindBundleData("b")), std::string(out) + "/android/1/b");
  }
}

// The fixture's catalogue, inflated.
std::string FixtureCatalog() {
  std::string inflated;
  // The list is served as raw deflate data and has to be inflated before a test can alter a field
  // in it.
  EXPECT_TRUE(RawDeflate::Inflate(ReadAll(GAME_FIXTURE_DIR "/resources-server/content/android/1/android.list"),
                                  inflated, {}));
  return inflated;
}

TEST_F(ContentServerTest, BadContentOrNoServerLeavesTheLocalBundlesInUseWithOneError) {
  const std::string list = ReadAll(ServerRoot() / "android/1/android.list");
  std::string wrongMagic = FixtureCatalog();
  // Changes the first byte of the magic. The case below compresses the result again, so inflating
  // succeeds and the list reader is what refuses it.
  wrongMagic[0] ^= 0x5A;
  // Each case breaks one stage and names a fragment of the error it must log. The tampered bundle
  // keeps its length, as one bit is flipped. The bomb is 20 << 20 = 20,971,520 zero bytes, tiny
  // when compressed but over the inflating limit.
  struct Case {
    const char* name;
    std::function<void(ContentServer&)> change;  // null: no server at all
    const char* error;
  } cases[] = {
      {"tampered bundle",
       [](ContentServer& s) {
         std::string a = s.Get(BundleAPath);
         a[a.size() / 2] ^= 1;
         s.Set(BundleAPath, a);
       },
       "differs from the manifest's"},
      {"truncated catalogue", [&](ContentServer& s) { s.Set(ListPath, list.substr(0, list.size() / 2)); },
       "ends early"},
      {"bomb-sized catalogue",
       [](ContentServer& s) { s.Set(ListPath, RawDeflate::Compress(std::string(size_t(20) << 20, '\0'))); },
       "inflated data passes"},
      {"wrong magic", [&](ContentServer& s) { s.Set(ListPath, RawDeflate::Compress(wrongMagic)); },
       "Inner data is corrupted"},
      {"unreachable server", nullptr, "Catalog hash request failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine is closed before its data folder is deleted, and the empty folder makes each case
    // a first start with nothing cached.
    engine.reset();
    fs::remove_all(dataDir);
    Restart();
    // Cleared after the restart, so the count below covers only this case's start and loads.
    errors.clear();
    std::string url;
    // Declared outside the branch so that the server lives through the loads below.
    std::unique_ptr<ContentServer> server;
    if (c.change) {
      server = std::make_unique<ContentServer>(ServerRoot());
      c.change(*server);
      url = server->Url();
    } else {
      url = "http://127.0.0.1:" + std::to_string(ClosedPort());
    }
    Start(url);
    EXPECT_EQ(LoadText("A/hello.txt"), "hello from a\n");
    EXPECT_NE(LoadText("B/b.txt"), "(none)");
    // The extra frames give a second, late error the chance to appear before the count.
    Step(5);  // still running
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    // In the tampered case bundle a was downloaded, yet it must not stay in the cache, where a
    // later start would find it.
    EXPECT_FALSE(BundleCache::Contains(*ResourceManager::Instance()->FindBundleData("a")));
  }
}

}  // namespace
