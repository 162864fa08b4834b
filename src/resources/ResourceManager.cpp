/*
 * Builds the asset catalogue from the package's list and manifest, then loads bundles on demand.
 * Awake starts two frame tasks: the local refresh fills assetCatalog and bundleCatalog and then
 * sets m_localRefreshDone; the main refresh waits for that flag and sets isCatalogLoaded, on which
 * the asynchronous loads wait. bundleCatalog owns the bundle records, while catalogue entries,
 * dependency lists and m_bundleOrder hold raw pointers to them, so a record must not be freed
 * while those are in use. The IsLoading flag on a record makes a second request for the same
 * bundle wait instead of loading it twice.
 */
#include "resources/ResourceManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "platform/Files.h"
#include "platform/JsonRead.h"
#include "platform/Prefs.h"
#include "platform/TemplateLibrary.h"
#include "resources/BundleListReader.h"
#include "resources/Setting.h"

namespace {

// The cast to unsigned char matters: std::tolower has undefined behaviour for a negative char,
// which bytes above 127 can be.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Reads two digits per byte, high digit first: "1f" gives 1 * 16 + 15 = 31. A bad digit returns
// false with the earlier bytes of `out` already overwritten.
bool ParseHash(const std::string& hex, std::array<uint8_t, 16>& out) {
  if (hex.size() != 32) return false;
  for (size_t i = 0; i < 16; ++i) {
    unsigned value = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char c = Fold(hex[2 * i + k]);
      const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      value = value * 16 + unsigned(d);
    }
    out[i] = static_cast<uint8_t>(value);
  }
  return true;
}

}  // namespace

// Must fold bytes exactly as NoCaseEqual does: two names that compare equal but hash differently
// would make lookups miss.
size_t ResourceManager::NoCaseHash::operator()(std::string_view s) const {
  // FNV-1a over folded bytes.
  size_t h = 1469598103934665603ull;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(Fold(c))) * 1099511628211ull;
  return h;
}

bool ResourceManager::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  // The sizes are compared first because this form of std::equal reads as many characters from `b`
  // as `a` has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

// "sound\rock_hit" becomes "Assets/Bundles/sound/rock_hit". The prefix is added without looking
// for one, so callers pass paths that do not have it yet.
std::string ResourceManager::GetPrefixedPath(std::string_view path) {
  std::string prefixed = std::string(loadPathPrefix) + std::string(path);
  std::replace(prefixed.begin(), prefixed.end(), '\\', '/');
  return prefixed;
}

std::string ResourceManager::GetStreamingAssetsUrl(std::string_view name) {
  return Files::Join(Files::Join(Files::PackageDir(), "StreamingAssets"), name);
}

// Drops one trailing '/', so "host/" and "host" both give the bundle address "host/android".
void ResourceManager::SetURL(std::string url) {
  if (!url.empty() && url.back() == '/') url.pop_back();
  directoryUrl = std::move(url);
  bundleUrl = directoryUrl + "/" + GetPlatformString();
}

void ResourceManager::Awake() {
  assetCatalog.reserve(4096);
  bundleCatalog.reserve(32);
  // A stored preference takes precedence over the build setting.
  std::string url = Prefs::GetString("OSKER_CDN_URL", "");
  if (url.empty()) url = Setting::instance().CdnUrl;
  SetURL(std::move(url));
  // Object templates held by bundles ("<path>.json") are read from the
  // bundles already loaded.
  TemplateLibrary::Get().SetBundleReader([](const std::string& path, std::string& bytes) {
    // The manager is looked up on each call instead of captured, so a read made when no instance
    // exists just reports false.
    if (!ResourceManager::IsInstanceExists()) return false;
    auto asset = ResourceManager::Instance()->LoadAsset<BytesAsset>(path + ".json");
    if (!asset) return false;
    bytes = asset->bytes();
    return true;
  });
  RefreshLocalBundle();
  RefreshMainBundle("1");
}

// Unloading comes first because clearing bundleCatalog frees the records; the other two containers
// only point to them.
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

bool ResourceManager::IsPlainBundleName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // With <=, a trailing '/' gets one more turn: for "a/" the start becomes 2, equal to the size,
  // and the empty last part is rejected. For "a" the start also becomes 2, past the size of 1, and
  // the loop ends.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Each way out sets m_localRefreshDone, failures included. Otherwise RefreshMainBundleAsync, and
// with it the loads that wait for the catalogue, would never go on.
Task ResourceManager::RefreshLocalBundleAsync() {
  // The list is requested now and answered next frame, as a package read
  // through the platform's request service would be.
  co_await NextFrame{};
  std::string bytes;
  std::string why;
  if (!Files::ReadFile(GetStreamingAssetsUrl(LocalListName), bytes, Files::MaxContentBytes, &why)) {
    // The reason text selects the case: "no such file" means a package without local bundles,
    // while another read error marks the list Damaged.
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
  std::string badName;
  // Entries the reader returned are catalogued before its error is looked at, so a damaged list
  // can still give usable bundles.
  for (const BundleListEntry& entry : list.entries) {
    // A bundle is a file inside StreamingAssets: no name may lead out of it.
    if (!IsPlainBundleName(entry.name)) {
      // Only the first bad name is kept, for the message below; the remaining entries are still
      // added.
      if (badName.empty()) badName = entry.name;
      continue;
    }
    BundleData* record = GetOrCreateBundleData(entry.name);
    record->Version = entry.version;
    record->Size = entry.size;
    record->IsRemote = false;
    for (const std::string& asset : entry.assets) AddAsset(asset, record);
  }
  if (!list.ok() || !badName.empty()) {
    const std::string error =
        list.ok() ? "bundle name \"" + badName + "\" is not a plain file name inside StreamingAssets" : list.error;
    Log::Error("ResourceManager: Local catalog load failed (message=", error, ")");
    m_localListStatus = LocalListStatus::Damaged;
    m_localListError = error;
  } else {
    m_localListStatus = LocalListStatus::Loaded;
    // Runs after the loop because dependencies are resolved to existing records, and after the
    // status is set because a bad manifest changes it to Damaged.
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
    // A package without a manifest is accepted: the status stays Loaded and no dependencies are
    // filled in.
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
    // A failure stops the reading here, but hashes and dependencies stored for earlier entries
    // stay in their records.
    if (!record) return fail("bundle " + name + " is not in the bundle list");
    if (!entry.hash.empty() && !ParseHash(entry.hash, record->Hash)) {
      return fail("bundle " + name + ": hash is not 32 hex digits");
    }
    // Cleared first, so reading the same bundle again replaces its dependencies instead of
    // appending them twice.
    record->Dependencies.clear();
    for (const std::string& dep : entry.dependencies) {
      BundleData* target = FindBundleData(dep);
      if (!target) return fail("bundle " + name + " depends on unknown bundle " + dep);
      record->Dependencies.push_back(target);
    }
  }
}

// The catalogue opens whatever the local refresh reported. After a missing or damaged list,
// requests for unlisted assets therefore fail with null instead of waiting forever.
Task ResourceManager::RefreshMainBundleAsync(std::string bundleVersion) {
  (void)bundleVersion;  // used by the content-server refresh
  if (Setting::instance().NotUseServerBundle) {
    co_await WaitUntil{[this] { return m_localRefreshDone; }};
    isCatalogLoaded = true;
    co_return;
  }
  // Without a content-server client in this build, the catalogue is what
  // the local list gave, so start-up can go on.
  Log::Warn("ResourceManager: server bundles are not available in this build; using the local list");
  co_await WaitUntil{[this] { return m_localRefreshDone; }};
  isCatalogLoaded = true;
}

// A catalogue key is the full prefixed name. The name without its extension
// is also listed (unless another asset has that exact name), since callers
// name clips and templates without extensions ("sound/rock_hit").
void ResourceManager::AddAsset(const std::string& assetName, BundleData* bundle) {
  // Replaces an alias or an earlier listing under the same key, so a full name wins over an alias
  // and the later of two equal names wins.
  assetCatalog[assetName] = CatalogEntry{bundle, assetName, false};
  const size_t slash = assetName.rfind('/');
  const size_t dot = assetName.rfind('.');
  // A dot before the last '/' belongs to a folder: "a.b/c" has no extension and gets no alias.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
  const std::string bare = assetName.substr(0, dot);
  const auto it = assetCatalog.find(bare);
  // Among aliases the last one wins: after "sound/x.ogg" and then "sound/x.wav", the key "sound/x"
  // leads to the .wav asset.
  if (it == assetCatalog.end() || it->second.alias) assetCatalog[bare] = CatalogEntry{bundle, assetName, true};
}

size_t ResourceManager::assetCount() const {
  return size_t(std::count_if(assetCatalog.begin(), assetCatalog.end(), [](const auto& e) { return !e.second.alias; }));
}

std::vector<std::pair<std::string, const BundleData*>> ResourceManager::ListedAssets() const {
  std::vector<std::pair<std::string, const BundleData*>> out;
  for (const auto& [key, entry] : assetCatalog) {
    if (!entry.alias) out.emplace_back(entry.assetName, entry.bundle);
  }
  // Sorted because the hash map's order is unspecified; callers get the same order for the same
  // catalogue.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// The pointer leads into the map. Later insertions do not move the entry, but clearing the map
// ends its life.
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
  // Taken before the move, which leaves `record` empty. The address stays good because the map
  // owns the record through a unique_ptr.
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

Task ResourceManager::LoadBundleInternal(BundleData* bundleData, std::vector<BundleData*>* loadingBundles) {
  if (!bundleData) co_return;
  // Waiting comes before Dependencies is read, since the manifest fills that list during the local
  // refresh.
  co_await WaitUntil{[this] { return isCatalogLoaded; }};
  if (bundleData->IsLoaded()) co_return;
  if (bundleData->IsLoading) {
    // The other load may have failed, so a caller must check IsLoaded() after this returns.
    co_await WaitUntil{[bundleData] { return !bundleData->IsLoading; }};
    co_return;
  }
  // Set before the first dependency is awaited, so a request that arrives in the meantime takes
  // the waiting branch above.
  bundleData->IsLoading = true;
  // The chain starts with this bundle itself: otherwise, in a cycle A -> B -> A,
  // B would wait for A's load to end while A waits for B.
  std::vector<BundleData*> chain{bundleData};
  // The list lives in the outermost call's coroutine frame, which stays alive because that call
  // awaits the nested ones.
  if (!loadingBundles) loadingBundles = &chain;
  // Copied: a dependency's load may not change this list, but the record is shared.
  const std::vector<BundleData*> dependencies = bundleData->Dependencies;
  for (BundleData* dependency : dependencies) {
    if (dependency->IsLoaded()) continue;
    // In the cycle A -> B -> A the list is [A, B] when B looks at A, so B skips it and loads
    // first. The list also stops repeated tries: if B and C both need D and D failed under B, C
    // does not try it again.
    if (std::find(loadingBundles->begin(), loadingBundles->end(), dependency) != loadingBundles->end()) continue;
    loadingBundles->push_back(dependency);
    co_await LoadBundleInternal(dependency, loadingBundles);
  }
  // A dependency that failed does not stop this bundle; its own file is still opened.
  if (!bundleData->IsRemote) {
    LoadLocalBundle(*bundleData);
    // Cleared after a failed load too, or tasks waiting for this record and WaitForLoading would
    // never end.
    bundleData->IsLoading = false;
    co_return;
  }
  // Remote bundles come from the content server, which this build does not use.
  Log::Info("ResourceManager: Bundle load failed (error=remote bundle ", bundleData->Name,
            " without a content server)");
  bundleData->IsLoading = false;
}

void ResourceManager::LoadLocalBundle(BundleData& bundle) {
  std::string error;
  // Counts attempts, including those that fail.
  ++bundle.loadCount;
  bundle.AssetBundle = AssetBundle::LoadFromFile(GetStreamingAssetsUrl(bundle.Name), &error);
  if (!bundle.AssetBundle) Log::Error("ResourceManager: Bundle load failed (error=", error, ")");
}

Task ResourceManager::WaitForLoading() {
  // This wait has to come first: bundle loads hold back until the catalogue is ready, so before
  // that no record is marked as loading and the second wait would end at once.
  co_await WaitUntil{[this] { return isCatalogLoaded; }};
  co_await WaitUntil{[this] {
    return std::none_of(m_bundleOrder.begin(), m_bundleOrder.end(), [](const BundleData* b) { return b->IsLoading; });
  }};
}
