/*
 * Builds the catalogue of assets and bundles and loads bundles from the package, the cache or a
 * content server. Awake starts two tasks: the local refresh ends by setting m_localRefreshDone,
 * and the server refresh waits for that before it sets isCatalogLoaded, on which the loading tasks
 * wait in turn. A load goes through LoadBundleInternal, which takes dependencies first and then
 * reads the package's file or calls LoadRemoteBundle. Asset entries, dependency lists and
 * m_bundleOrder hold raw pointers to records owned by bundleCatalog, so no record may be removed
 * before OnDestroy.
 */
#include "resources/ResourceManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/ContentHash.h"
#include "platform/Files.h"
#include "platform/JsonRead.h"
#include "platform/Prefs.h"
#include "platform/RawDeflate.h"
#include "platform/TemplateLibrary.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpClient.h"
#include "resources/BundleCache.h"
#include "resources/BundleListReader.h"
#include "resources/Setting.h"

namespace {

// The cast matters: tolower is undefined for negative values other than EOF, which a signed char
// gives for bytes above 0x7F.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

// Has to fold exactly as NoCaseEqual does: keys that compare equal must hash alike, or a lookup
// would miss them. "UI/Icon" and "ui/icon" give the same value.
size_t ResourceManager::NoCaseHash::operator()(std::string_view s) const {
  // FNV-1a over folded bytes.
  size_t h = 1469598103934665603ull;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(Fold(c))) * 1099511628211ull;
  return h;
}

bool ResourceManager::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

// For example "UI\Icon" becomes "Assets/Bundles/UI/Icon". Letter case is kept, as the catalogue's
// hash and comparison ignore it.
std::string ResourceManager::GetPrefixedPath(std::string_view path) {
  std::string prefixed = std::string(loadPathPrefix) + std::string(path);
  std::replace(prefixed.begin(), prefixed.end(), '\\', '/');
  return prefixed;
}

std::string ResourceManager::GetStreamingAssetsUrl(std::string_view name) {
  return Files::Join(Files::Join(Files::PackageDir(), "StreamingAssets"), name);
}

// Drops one trailing slash, so "host/cdn/" gives directoryUrl "host/cdn" and bundleUrl
// "host/cdn/android". An empty address leaves directoryUrl empty, which UseServerBundles takes as
// no address set.
void ResourceManager::SetURL(std::string url) {
  if (!url.empty() && url.back() == '/') url.pop_back();
  directoryUrl = std::move(url);
  bundleUrl = directoryUrl + "/" + GetPlatformString();
}

void ResourceManager::Awake() {
  assetCatalog.reserve(4096);
  bundleCatalog.reserve(32);
  // The preference wins; the setting's address is used only when the preference is empty.
  std::string url = Prefs::GetString("OSKER_CDN_URL", "");
  if (url.empty()) url = Setting::instance().CdnUrl;
  SetURL(std::move(url));
  // Object templates held by bundles ("<path>.json") are read from the
  // bundles already loaded.
  TemplateLibrary::Get().SetBundleReader([](const std::string& path, std::string& bytes) {
    // OnDestroy does not take this reader back, so it captures no pointer and asks for the manager
    // on each call.
    if (!ResourceManager::IsInstanceExists()) return false;
    auto asset = ResourceManager::Instance()->LoadAsset<BytesAsset>(path + ".json");
    if (!asset) return false;
    bytes = asset->bytes();
    return true;
  });
  RefreshLocalBundle();
  RefreshMainBundle("1");
}

// Bundles are unloaded while their records still exist. The three containers are then emptied
// together, since asset entries and m_bundleOrder point at records that bundleCatalog frees.
void ResourceManager::OnDestroy() {
  for (auto& [name, record] : bundleCatalog) record->Unload();
  assetCatalog.clear();
  bundleCatalog.clear();
  m_bundleOrder.clear();
}

void ResourceManager::RefreshLocalBundle() { StartTask(RefreshLocalBundleAsync()); }

void ResourceManager::RefreshMainBundle(std::string bundleVersion) {
  StartTask(RefreshMainBundleAsync(std::move(bundleVersion)));
}

// Checks the name part by part between slashes: "ui/icons" passes, while "ui//icons", "ui/" and
// "ui/../x" fail.
bool ResourceManager::IsPlainBundleName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: for "ui/" start becomes 3, equal to
  // the size, and the empty last part is rejected. For "ui" start also becomes 3, past the size of
  // 2, and the loop ends.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Every way out sets m_localRefreshDone, also after a failure; otherwise RefreshMainBundleAsync
// would wait for ever and no asset load could go on.
Task ResourceManager::RefreshLocalBundleAsync() {
  // The list is requested now and answered next frame, as a package read
  // through the platform's request service would be.
  co_await NextFrame{};
  std::string bytes;
  std::string why;
  if (!Files::ReadFile(GetStreamingAssetsUrl(LocalListName), bytes, Files::MaxContentBytes, &why)) {
    // This exact text from Files tells a package without a list, which is only a warning, from a
    // list that exists but cannot be read.
    if (why != "no such file") {
      Log::Error("ResourceManager: ", LocalListName, ": ", why);
      m_localListStatus = LocalListStatus::Damaged;
      m_localListError = why;
      m_localRefreshDone = true;
      co_return;
    }
    Log::Warn("ResourceManager: Local bundle data not found, then skipped.");
    m_localListStatus = LocalListStatus::Missing;
    m_localRefreshDone = true;
    co_return;
  }
  const BundleListResult list = BundleListReader::ReadLocalList(bytes);
  if (list.status == BundleListResult::Status::BadMagic) {
    Log::Error("ResourceManager: Local catalog load failed (message=Inner data is corrupted)");
    m_localListStatus = LocalListStatus::Corrupted;
    m_localListError = "Inner data is corrupted";
    isCatalogLoading = false;
    m_localRefreshDone = true;
    co_return;
  }
  // Only the first bad name is kept for the message. Good entries around it still enter the
  // catalogue, although the status ends as Damaged.
  std::string badName;
  for (const BundleListEntry& entry : list.entries) {
    // A bundle is a file inside StreamingAssets: no name may lead out of it.
    if (!IsPlainBundleName(entry.name)) {
      if (badName.empty()) badName = entry.name;
      continue;
    }
    BundleData* record = GetOrCreateBundleData(entry.name);
    record->Version = entry.version;
    record->Size = entry.size;
    record->IsRemote = false;
    record->HasLocalCopy = true;
    for (const std::string& asset : entry.assets) AddAsset(asset, record);
  }
  if (!list.ok() || !badName.empty()) {
    const std::string error =
        list.ok() ? "bundle name \"" + badName + "\" is not a plain file name inside StreamingAssets" : list.error;
    Log::Error("ResourceManager: Local catalog load failed (message=", error, ")");
    m_localListStatus = LocalListStatus::Damaged;
    m_localListError = error;
  } else {
    // Set before the manifest is read, because ReadManifest may still turn the status into
    // Damaged.
    m_localListStatus = LocalListStatus::Loaded;
    ReadManifest();
  }
  m_localRefreshDone = true;
}

// The package's dependency manifest (written by the bundle packer beside the
// list): per bundle its content hash and the bundles it depends on. The
// local list has no room for dependencies, so they travel in this file.
void ResourceManager::ReadManifest() {
  std::string text, why;
  const auto fail = [this](const std::string& why) {
    Log::Error("ResourceManager: ", ManifestName, ": ", why);
    m_localListStatus = LocalListStatus::Damaged;
    m_localListError = std::string(ManifestName) + ": " + why;
  };
  if (!Files::ReadFile(GetStreamingAssetsUrl(ManifestName), text, Files::MaxContentBytes, &why)) {
    // A package without a manifest is accepted: the records simply keep the hashes and
    // dependencies they have.
    if (why != "no such file") fail(why);
    return;
  }
  std::vector<BundleManifestEntry> entries;
  std::string error;
  if (!BundleListReader::ReadManifest(text, ManifestName, entries, error)) {
    Log::Error("ResourceManager: ", error);
    m_localListStatus = LocalListStatus::Damaged;
    m_localListError = error;
    return;
  }
  for (const BundleManifestEntry& entry : entries) {
    const std::string& name = entry.name;
    BundleData* record = FindBundleData(name);
    // Looked up, not created: this manifest may only describe bundles the list has named. The
    // first failure ends the reading, and entries applied before it stay applied.
    if (!record) return fail("bundle " + name + " is not in the bundle list");
    if (!entry.hash.empty() && !ContentHash::FromHex(entry.hash, record->Hash)) {
      return fail("bundle " + name + ": hash is not 32 hex digits");
    }
    // Emptied first so that a repeated refresh does not list the same dependency twice.
    record->Dependencies.clear();
    for (const std::string& dep : entry.dependencies) {
      BundleData* target = FindBundleData(dep);
      if (!target) return fail("bundle " + name + " depends on unknown bundle " + dep);
      record->Dependencies.push_back(target);
    }
  }
}

// A read-only launch (--validate) checks the package and writes nothing, so
// it neither asks the server nor fills the caches.
bool ResourceManager::UseServerBundles() const {
  if (Prefs::IsReadOnly()) return false;
  return !Setting::instance().NotUseServerBundle || !directoryUrl.empty();
}

std::string ResourceManager::GetRemoteBundleURL(const BundleData& bundleData) const {
  return bundleUrl + "/" + std::to_string(bundleData.Version) + "/" + bundleData.Name;
}

Task ResourceManager::RefreshMainBundleAsync(std::string bundleVersion) {
  if (!UseServerBundles()) {
    co_await WaitUntil{[this] { return m_localRefreshDone; }};
    isCatalogLoaded = true;
    co_return;
  }
  // A call made while another refresh is under way is neither queued nor joined; it ends here.
  if (isCatalogLoading) co_return;
  isCatalogLoading = true;
  // The local list goes into the catalogue first; the server's entries then
  // win where their version is higher.
  co_await WaitUntil{[this] { return m_localRefreshDone; }};
  co_await RefreshFromServer(std::move(bundleVersion));
  // Loaded also after a failure, with what the local list gave: start-up
  // then goes on with the package's bundles instead of waiting for ever.
  isCatalogLoaded = true;
  isCatalogLoading = false;
}

namespace {

const RawDeflate::Limits CatalogLimits{ResourceManager::MaxInflatedCatalogBytes, ResourceManager::MaxCatalogRatio};

// The catalogue file's bytes inflated and read; false with the reason.
bool ReadCatalog(std::string_view raw, BundleListResult& out, std::string& why) {
  if (raw.size() < 8) {
    why = "Data too short";
    return false;
  }
  std::string inflated;
  if (!RawDeflate::Inflate(raw, inflated, CatalogLimits, &why)) return false;
  out = BundleListReader::ReadServerCatalog(inflated);
  if (!out.ok()) {
    why = out.error;
    return false;
  }
  // One bad name rejects the whole catalogue, whereas the local refresh skips just that entry.
  for (const BundleListEntry& entry : out.entries) {
    if (!ResourceManager::IsPlainBundleName(entry.name)) {
      why = "bundle name \"" + entry.name + "\" is not a plain file name";
      return false;
    }
  }
  return true;
}

// Reads a decimal number with optional white space around it, so "1234" followed by a line break
// gives 1234. A sign, a letter or an empty text fails and leaves `out` untouched.
bool ParseHashText(std::string_view text, uint32_t& out) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // UINT32_MAX, 4294967295, has ten digits. Ten digits cannot overflow the 64-bit sum below, so
  // the range needs checking only once after the loop: "4294967296" gets through here and is
  // refused there.
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  if (value > UINT32_MAX) return false;
  out = uint32_t(value);
  return true;
}

// Keeps the call alive while the view's task runs; the lambda observes it
// (a captured copy of a coroutine parameter is freed twice by GCC 12).
Task WaitForCall(std::shared_ptr<HttpCall> call) {
  const HttpCall* observed = call.get();
  co_await WaitUntil{[observed] { return observed->isDone(); }};
}

}  // namespace

Task ResourceManager::RefreshFromServer(std::string bundleVersion) {
  HttpClient* http = HttpClient::Instance();
  if (!http) {
    Log::Error("ResourceManager: Catalog hash request failed (message=no HTTP client in this program)");
    co_return;
  }
  // With version "1" the base is bundleUrl + "/1/android". The hash is asked for at base +
  // ".hash", the catalogue at base + ".list" and the manifest bundle at base itself.
  const std::string base = bundleUrl + "/" + bundleVersion + "/" + GetPlatformString();
  const std::string catalogPath = BundleCache::CatalogPath();

  HttpRequest hashRequest;
  hashRequest.url = base + ".hash";
  hashRequest.maxBytes = MaxHashTextBytes;
  HttpCall hashCall = http->Send(std::move(hashRequest));
  // Capturing the local by reference works because it lives in the coroutine's frame, which stays
  // in place while the task is suspended.
  co_await WaitUntil{[&hashCall] { return hashCall.isDone(); }};
  if (!hashCall.response().ok()) {
    Log::Error("ResourceManager: Catalog hash request failed (message=", hashCall.response().error, ")");
    co_return;
  }

  // The cached catalogue is read whole: one that is damaged anywhere is
  // dropped and fetched again rather than found broken later.
  std::optional<uint32_t> oldHash;
  BundleListResult catalog;
  if (Files::Exists(catalogPath)) {
    std::string raw, why;
    if (Files::ReadFile(catalogPath, raw, MaxCatalogBytes, &why) && ReadCatalog(raw, catalog, why)) {
      // The hash comes from inside the cached catalogue, so it is known only when the whole file
      // could be read.
      oldHash = catalog.catalogHash;
    } else {
      Log::Info("ResourceManager: cached catalogue dropped (", why, ")");
      std::remove(catalogPath.c_str());
    }
  }
  uint32_t newHash = 0;
  const bool hashParsed = ParseHashText(hashCall.response().body, newHash);
  // The download is skipped only when both hashes are known and equal. A missing or damaged cache,
  // or a hash text that cannot be parsed, leads to a fresh download.
  if (!(oldHash && hashParsed && *oldHash == newHash)) {
    HttpRequest listRequest;
    listRequest.url = base + ".list";
    listRequest.maxBytes = MaxCatalogBytes;
    HttpCall listCall = http->Send(std::move(listRequest));
    co_await WaitUntil{[&listCall] { return listCall.isDone(); }};
    if (!listCall.response().ok()) {
      Log::Error("ResourceManager: Catalog request failed (message=", listCall.response().error, ")");
      co_return;
    }
    // Checked before it replaces the cached file, so a bad download never
    // costs the device the catalogue it had.
    std::string why;
    BundleListResult downloaded;
    if (!ReadCatalog(listCall.response().body, downloaded, why)) {
      Log::Error("ResourceManager: Catalog load failed (message=", base, ".list: ", why, ")");
      co_return;
    }
    if (!Files::WriteFileAtomic(catalogPath, listCall.response().body)) {
      Log::Error("ResourceManager: Catalog load failed (message=", catalogPath, ": cannot be written)");
      co_return;
    }
    catalog = std::move(downloaded);
  }
  // Reached only with a usable catalogue in hand; an earlier return leaves both values from the
  // refresh before. `oldHash` is the hash cached before this download, which IsNewUpdate compares
  // with the server's.
  localHash = oldHash;
  serverHash = newHash;

  HttpRequest manifestRequest;
  manifestRequest.url = base;
  manifestRequest.maxBytes = MaxManifestBundleBytes;
  HttpCall manifestCall = http->Send(std::move(manifestRequest));
  co_await WaitUntil{[&manifestCall] { return manifestCall.isDone(); }};
  if (!manifestCall.response().ok()) {
    Log::Error("ResourceManager: Main bundle request failed (message=", manifestCall.response().error, ")");
    co_return;
  }
  std::vector<BundleManifestEntry> manifest;
  {
    const std::string manifestPath = BundleCache::ManifestPath();
    std::string error, text;
    std::unique_ptr<AssetBundle> bundle;
    // The bundle is written out because it is opened by path. `error` is the only result of this
    // chain: each step is handed it to fill, the empty branches merely stop, and the check further
    // down takes an empty text for success.
    if (!Files::MakeDirs(BundleCache::Folder()) || !Files::WriteFileAtomic(manifestPath, manifestCall.response().body)) {
      error = manifestPath + ": cannot be written";
    } else if (!(bundle = AssetBundle::LoadFromFile(manifestPath, &error))) {
    } else if (!bundle->ReadBytes("AssetBundleManifest", text, &error)) {
    } else if (BundleListReader::ReadManifest(text, base, manifest, error)) {
      for (const BundleManifestEntry& entry : manifest) {
        // Parsed only to test the hash; the value is stored later, once the whole manifest has
        // passed. An empty hash gets no exemption here, unlike in ReadManifest.
        ContentHash::Digest digest{};
        if (!IsPlainBundleName(entry.name)) {
          error = base + ": bundle name \"" + entry.name + "\" is not a plain file name";
        } else if (!ContentHash::FromHex(entry.hash, digest)) {
          error = base + ": bundle " + entry.name + ": hash is not 32 hex digits";
        }
        for (const std::string& dep : entry.dependencies) {
          if (!IsPlainBundleName(dep)) error = base + ": bundle " + entry.name + " depends on \"" + dep + "\"";
        }
        if (!error.empty()) break;
      }
    }
    // Released before its file is deleted, since some systems refuse to remove a file that is
    // open.
    bundle.reset();
    std::remove(manifestPath.c_str());
    if (!error.empty()) {
      Log::Error("ResourceManager: Main bundle load failed (message=", error, ")");
      co_return;
    }
  }

  // Everything has been read and checked: only now does it enter the catalogue.
  for (const BundleListEntry& entry : catalog.entries) {
    BundleData* record = GetOrCreateBundleData(entry.name);
    // On equal versions the existing record wins. With version 3 in the package, a server entry of
    // 3 changes nothing, while 4 makes the record remote and points its assets at it. HasLocalCopy
    // is not touched, so the package's copy remains as a fallback.
    if (record->Version >= entry.version) continue;
    record->Version = entry.version;
    record->Size = entry.size;
    record->IsRemote = true;
    for (const std::string& asset : entry.assets) AddAsset(asset, record);
  }
  for (const BundleManifestEntry& entry : manifest) {
    BundleData* record = GetOrCreateBundleData(entry.name);
    // The result needs no test, as the same text was parsed successfully above. Hash and
    // dependencies are replaced for every bundle in the server's manifest, including those that
    // kept the package's version.
    ContentHash::FromHex(entry.hash, record->Hash);
    record->Dependencies.clear();
    for (const std::string& dep : entry.dependencies) record->Dependencies.push_back(GetOrCreateBundleData(dep));
  }
}

// `out` is written when the call has ended, so it must outlive this task; LoadRemoteBundle keeps
// it in its own frame while it waits.
Task ResourceManager::SendRequestWithProgress(HttpRequest request, std::string name, uint32_t expectedBytes,
                                              HttpResponse& out) {
  HttpClient* http = HttpClient::Instance();
  if (!http) {
    out.error = "no HTTP client in this program";
    co_return;
  }
  // Shared because both the waiting task and the progress function go to the view, which may hold
  // on to them after this coroutine has ended.
  auto call = std::make_shared<HttpCall>(http->Send(std::move(request)));
  Log::Info("ResourceManager: downloading ", name);
  if (s_downloadView) {
    const auto progress = [call, expectedBytes] {
      // The size reported by the call is preferred to the listed one. 300 of 1200 bytes gives
      // 0.25; with no size known the result stays 0, which avoids a division by zero, and a size
      // that is too small is capped at 1.
      const size_t total = call->expectedBytes() ? call->expectedBytes() : expectedBytes;
      return total ? std::min(1.0f, float(call->receivedBytes()) / float(total)) : 0.0f;
    };
    co_await s_downloadView(WaitForCall(call), progress);
  }
  // Waits once more: without a view this is the only wait, and a view's task may end before the
  // call has.
  const HttpCall* observed = call.get();
  co_await WaitUntil{[observed] { return observed->isDone(); }};
  out = call->response();
}

// The hash is compared before anything is stored, so content that does not match the manifest
// never reaches the cache.
bool ResourceManager::AcceptDownload(const BundleData& bundle, const HttpResponse& response) {
  const ContentHash::Digest got = ContentHash::Of(response.body);
  if (got != bundle.Hash) {
    Log::Error("ResourceManager: Bundle load failed (error=", GetRemoteBundleURL(bundle), ": content hash ",
               ContentHash::ToHex(got), " differs from the manifest's ", ContentHash::ToHex(bundle.Hash), ")");
    return false;
  }
  std::string why;
  if (!BundleCache::Store(bundle, response.body, &why)) {
    Log::Error("ResourceManager: Bundle load failed (error=", why, ")");
    return false;
  }
  return true;
}

// A failure is logged and leaves AssetBundle null, after which LoadBundleInternal can turn to the
// package's copy. loadCount rises with each attempt, including failed ones.
void ResourceManager::OpenCachedBundle(BundleData& bundle) {
  std::string error;
  ++bundle.loadCount;
  bundle.AssetBundle = AssetBundle::LoadFromFile(BundleCache::PathOf(bundle), &error);
  if (!bundle.AssetBundle) Log::Error("ResourceManager: Bundle load failed (error=", error, ")");
}

// Reports no result: the caller looks at the record afterwards. The reference stays valid across
// the waits because each record is allocated on its own and stays until OnDestroy.
Task ResourceManager::LoadRemoteBundle(BundleData& bundle) {
  const std::string url = GetRemoteBundleURL(bundle);
  // Without a hash neither a cached file nor a download could be checked, so neither is tried.
  if (ContentHash::IsZero(bundle.Hash)) {
    Log::Error("ResourceManager: Bundle load failed (error=", url, ": the manifest gives no content hash)");
    co_return;
  }
  const std::string cached = BundleCache::PathOf(bundle);
  if (Files::Exists(cached)) {
    // Checked again: a cache file damaged on the device is dropped, not used.
    std::string bytes;
    if (Files::ReadFile(cached, bytes, MaxBundleBytes) && ContentHash::Of(bytes) == bundle.Hash) {
      OpenCachedBundle(bundle);
      co_return;
    }
    Log::Info("ResourceManager: cached ", bundle.Name, " is damaged; downloading it again");
    std::remove(cached.c_str());
  }
  HttpRequest request;
  request.url = url;
  // The listed size limits the answer. A size of 5000 allows 5000 bytes, and 0, meaning none is
  // listed, allows MaxBundleBytes.
  request.maxBytes = bundle.Size ? std::min<size_t>(bundle.Size, MaxBundleBytes) : MaxBundleBytes;
  HttpResponse response;
  co_await SendRequestWithProgress(std::move(request), bundle.ShortName(), bundle.Size, response);
  if (!response.ok()) {
    Log::Info("ResourceManager: Bundle load failed (error=", url, ": ", response.error, ")");
    co_return;
  }
  if (AcceptDownload(bundle, response)) OpenCachedBundle(bundle);
}

uint64_t ResourceManager::GetUncachedBundleSize() const {
  uint64_t total = 0;
  for (const BundleData* b : m_bundleOrder) {
    if (b->IsRemote && !BundleCache::Contains(*b)) total += b->Size;
  }
  return total;
}

Task ResourceManager::LoadUncachedBundleAsync(std::function<void(uint32_t, uint32_t)> progressCallback) {
  co_await WaitUntil{[this] { return isCatalogLoaded; }};
  std::vector<BundleData*> missing;
  uint32_t total = 0;
  for (BundleData* b : m_bundleOrder) {
    // A bundle that is already loading is left out, as its own load is fetching it.
    if (b->IsRemote && !b->IsLoading && !BundleCache::Contains(*b)) {
      missing.push_back(b);
      total += b->Size;
    }
  }
  HttpClient* http = HttpClient::Instance();
  uint32_t done = 0;
  for (BundleData* bundle : missing) {
    if (http && !ContentHash::IsZero(bundle->Hash)) {
      HttpRequest request;
      request.url = GetRemoteBundleURL(*bundle);
      request.maxBytes = bundle->Size ? std::min<size_t>(bundle->Size, MaxBundleBytes) : MaxBundleBytes;
      HttpCall call = http->Send(std::move(request));
      // Marks the record as busy, so that LoadBundleInternal does not start a second transfer of
      // it and WaitForLoading waits for this one.
      bundle->IsLoading = true;
      while (!call.isDone()) {
        // Limited to the listed size, so that one bundle cannot report more than its share: with
        // 1000 done, a size of 500 and 600 received, 1500 is reported.
        if (progressCallback) progressCallback(done + uint32_t(std::min<size_t>(call.receivedBytes(), bundle->Size)), total);
        co_await NextFrame{};
      }
      if (!call.response().ok()) {
        Log::Info("ResourceManager: Bundle load failed (error=", GetRemoteBundleURL(*bundle), ": ", call.response().error, ")");
      } else {
        // The result is not needed: a refused bundle stays out of the cache, and LoadRemoteBundle
        // will try again when it is asked for.
        AcceptDownload(*bundle, call.response());
      }
      bundle->IsLoading = false;
    } else {
      Log::Error("ResourceManager: Bundle load failed (error=", GetRemoteBundleURL(*bundle),
                 http ? ": the manifest gives no content hash)" : ": no HTTP client in this program)");
    }
    // Added after a failure too, so the last report always reaches `total`; it does not mean that
    // every bundle was fetched.
    done += bundle->Size;
    if (progressCallback) progressCallback(done, total);
  }
}

// A catalogue key is the full prefixed name. The name without its extension
// is also listed (unless another asset has that exact name), since callers
// name clips and templates without extensions ("sound/rock_hit").
void ResourceManager::AddAsset(const std::string& assetName, BundleData* bundle) {
  // A full name replaces whatever stood under that key, be it an alias or an entry from an earlier
  // list; the latest bundle wins.
  assetCatalog[assetName] = CatalogEntry{bundle, assetName, false};
  const size_t slash = assetName.rfind('/');
  const size_t dot = assetName.rfind('.');
  // A dot before the last slash belongs to a folder: "pack.v2/readme" has no extension and gets no
  // alias.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
  const std::string bare = assetName.substr(0, dot);
  const auto it = assetCatalog.find(bare);
  // The alias keeps the full name, by which the bundle knows the asset. Among aliases the last one
  // wins: after "a/x.png" and then "a/x.txt", "a/x" leads to the text file. A real asset named
  // "a/x" is never replaced by an alias.
  if (it == assetCatalog.end() || it->second.alias) assetCatalog[bare] = CatalogEntry{bundle, assetName, true};
}

size_t ResourceManager::assetCount() const {
  return size_t(std::count_if(assetCatalog.begin(), assetCatalog.end(), [](const auto& e) { return !e.second.alias; }));
}

std::vector<std::pair<std::string, const BundleData*>> ResourceManager::ListedAssets() const {
  std::vector<std::pair<std::string, const BundleData*>> out;
  for (const auto& [key, entry] : assetCatalog) {
    // The entry's name is used, not the key: when an entry is overwritten by a name in different
    // letter case, the map keeps the first spelling as its key.
    if (!entry.alias) out.emplace_back(entry.assetName, entry.bundle);
  }
  // The map has no defined order; sorting makes the result the same from run to run.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

const ResourceManager::CatalogEntry* ResourceManager::FindAsset(std::string_view prefixedPath) const {
  const auto it = assetCatalog.find(prefixedPath);
  return it == assetCatalog.end() ? nullptr : &it->second;
}

BundleData* ResourceManager::FindBundleData(std::string_view name) const {
  const auto it = bundleCatalog.find(name);
  return it == bundleCatalog.end() ? nullptr : it->second.get();
}

BundleData* ResourceManager::GetOrCreateBundleData(std::string_view name) {
  if (BundleData* found = FindBundleData(name)) return found;
  auto record = std::make_unique<BundleData>(std::string(name));
  // Taken before the move below empties `record`. The map owns the record through a pointer, so
  // this address holds even when the map grows and rehashes.
  BundleData* raw = record.get();
  bundleCatalog.emplace(std::string(name), std::move(record));
  m_bundleOrder.push_back(raw);
  return raw;
}

AssetBundle* ResourceManager::GetBundle(std::string_view name) {
  BundleData* record = GetOrCreateBundleData(name);
  return record->AssetBundle.get();
}

bool ResourceManager::IsAssetExists(std::string_view path) const {
  if (!isCatalogLoaded) return false;
  // A name without its extension also counts as listed, through the alias made by AddAsset.
  return FindAsset(GetPrefixedPath(path)) != nullptr;
}

bool ResourceManager::IsAssetShouldLoad(std::string_view path) const {
  if (!isCatalogLoaded) return true;
  const CatalogEntry* entry = FindAsset(GetPrefixedPath(path));
  return entry && !entry->bundle->IsLoaded();
}

Task ResourceManager::LoadBundleAsync(std::string name) {
  BundleData* record = FindBundleData(name);
  if (!record) co_return;
  co_await LoadBundleInternal(record, nullptr);
}

// Sets IsLoading before the first dependency and clears it on each way out after that. Failure is
// not returned; callers check IsLoaded when the task has ended.
Task ResourceManager::LoadBundleInternal(BundleData* bundleData, std::vector<BundleData*>* loadingBundles) {
  if (!bundleData) co_return;
  co_await WaitUntil{[this] { return isCatalogLoaded; }};
  if (bundleData->IsLoaded()) co_return;
  // A second request for the same bundle only waits for the first to end, whatever its outcome.
  if (bundleData->IsLoading) {
    co_await WaitUntil{[bundleData] { return !bundleData->IsLoading; }};
    co_return;
  }
  bundleData->IsLoading = true;
  // The chain starts with this bundle itself: otherwise, in a cycle A -> B -> A,
  // B would wait for A's load to end while A waits for B.
  std::vector<BundleData*> chain{bundleData};
  // The top load's list lives in its coroutine frame. Nested loads can use the pointer because the
  // top load awaits each of them before it ends.
  if (!loadingBundles) loadingBundles = &chain;
  // Copied: a dependency's load may not change this list, but the record is shared.
  const std::vector<BundleData*> dependencies = bundleData->Dependencies;
  for (BundleData* dependency : dependencies) {
    if (dependency->IsLoaded()) continue;
    // For a cycle A -> B -> A the list is {A}, then {A, B}. B finds A in it and skips it, so B
    // loads first and A after it. A bundle needed by two others in the chain is likewise requested
    // once.
    if (std::find(loadingBundles->begin(), loadingBundles->end(), dependency) != loadingBundles->end()) continue;
    loadingBundles->push_back(dependency);
    co_await LoadBundleInternal(dependency, loadingBundles);
  }
  // Reached even when a dependency could not be loaded: its failure does not stop this bundle.
  if (!bundleData->IsRemote) {
    LoadLocalBundle(*bundleData);
    bundleData->IsLoading = false;
    co_return;
  }
  co_await LoadRemoteBundle(*bundleData);
  // Possible when the package listed the bundle and the server's higher version made the record
  // remote; the older package file then serves instead.
  if (!bundleData->IsLoaded() && bundleData->HasLocalCopy) {
    Log::Info("ResourceManager: ", bundleData->Name, ": using the package's copy");
    LoadLocalBundle(*bundleData);
  }
  // Cleared only after the fallback, since tasks waiting on this flag go on to check IsLoaded.
  bundleData->IsLoading = false;
}

// Reads the package's file within the current frame, with no wait. A failure is logged and leaves
// AssetBundle null, as in OpenCachedBundle.
void ResourceManager::LoadLocalBundle(BundleData& bundle) {
  std::string error;
  ++bundle.loadCount;
  bundle.AssetBundle = AssetBundle::LoadFromFile(GetStreamingAssetsUrl(bundle.Name), &error);
  if (!bundle.AssetBundle) Log::Error("ResourceManager: Bundle load failed (error=", error, ")");
}

Task ResourceManager::WaitForLoading() {
  co_await WaitUntil{[this] { return isCatalogLoaded; }};
  // Ends at the first check that finds no record loading; a load started after that is not waited
  // for. With no records at all it ends at once.
  co_await WaitUntil{[this] {
    return std::none_of(m_bundleOrder.begin(), m_bundleOrder.end(), [](const BundleData* b) { return b->IsLoading; });
  }};
}
