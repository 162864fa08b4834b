#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/Log.h"
#include "platform/Task.h"
#include "platform/net/HttpRequest.h"
#include "resources/Asset.h"
#include "resources/BundleData.h"
#include "resources/BytesAsset.h"
#include "resources/TextAsset.h"

// The asset catalogue and all loading from bundles. Maps every prefixed
// asset name ("Assets/Bundles/Tables/heroFile.txt", letter case ignored) to
// the bundle holding it, and every bundle name to its record; loads a bundle
// (after its dependencies) the first time one of its assets is asked for.
//
// Start-up, on creation (Awake):
//   frame 0: the local refresh asks for the package's bundle list; the server
//            refresh waits for it
//   frame 1: the list (and the dependency manifest) is read into the
//            catalogue; with server bundles off the catalogue is then loaded
// Asynchronous loads started earlier wait for the catalogue. Main thread only.
//
// With a content server (the preference "OSKER_CDN_URL" or the setting), the
// server refresh then runs over the next frames: the hash file, the
// compressed catalogue when its hash changed (cached as "catalog.dat"), the
// manifest bundle; all of it is checked before any of it enters the
// catalogue. A failed refresh logs one error and leaves the catalogue as the
// local list made it, marked loaded, so start-up goes on. Remote bundles are
// downloaded when first needed, checked against the manifest's hash and kept
// in the bundle cache; a bundle that cannot be had from the server is read
// from the package when the package has it.
class ResourceManager : public MonoSingleton<ResourceManager> {
 public:
  static constexpr const char* loadPathPrefix = "Assets/Bundles/";
  static constexpr const char* LocalListName = "android.local.list";
  static constexpr const char* ManifestName = "android.manifest.json";

  // How the last local refresh went (for the content check and tests).
  enum class LocalListStatus { NotRead, Loaded, Missing, Corrupted, Damaged };

  // The asset, or nullptr unless the catalogue lists `path` and its bundle is
  // already loaded. Does not wait for the catalogue.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view path);
  // Frame task: waits for the catalogue, loads the asset's bundle if needed
  // and calls `callback` exactly once with the asset or nullptr.
  template <class T>
  Task LoadAssetAsync(std::string path, std::function<void(std::shared_ptr<T>)> callback);
  // Starts LoadAssetAsync as a task of the manager and returns at once.
  template <class T>
  void LoadAssetCallback(std::string path, std::function<void(std::shared_ptr<T>)> callback) {
    StartTask(LoadAssetAsync<T>(std::move(path), std::move(callback)));
  }

  // Frame task: loads the named bundle if the catalogue knows it.
  Task LoadBundleAsync(std::string name);
  // Frame task: loads one bundle after its dependencies. `loadingBundles` is
  // the list shared by one chain of loads (nullptr at the top); it keeps a
  // dependency cycle from recursing without end.
  Task LoadBundleInternal(BundleData* bundleData, std::vector<BundleData*>* loadingBundles);
  // Frame task: waits for the catalogue, then while any bundle is loading.
  Task WaitForLoading();

  // The loaded bundle of that name or nullptr; creates an empty record for an unknown name.
  AssetBundle* GetBundle(std::string_view name);
  BundleData* GetOrCreateBundleData(std::string_view name);
  // The record of `name`, or nullptr (never creates).
  BundleData* FindBundleData(std::string_view name) const;

  // False before the catalogue is ready; then whether `path` is listed.
  bool IsAssetExists(std::string_view path) const;
  // True before the catalogue is ready; then whether `path` is listed and its bundle not loaded yet.
  bool IsAssetShouldLoad(std::string_view path) const;
  bool IsCatalogLoaded() const { return isCatalogLoaded; }

  // Starts the local refresh as a frame task of the manager.
  void RefreshLocalBundle();
  // Starts the server refresh; with server bundles off it only marks the
  // catalogue loaded once the local refresh has ended.
  void RefreshMainBundle(std::string bundleVersion);
  // Whether the refresh asks a content server: an address is set, or the
  // setting turns server bundles on; never in a read-only launch.
  bool UseServerBundles() const;
  // The catalogue hash cached before the last refresh (none without one) and
  // the one the server announced (0 until parsed).
  bool IsNewUpdate() const { return !localHash || *localHash != serverHash; }
  uint32_t latestHash() const { return serverHash; }
  std::optional<uint32_t> cachedHash() const { return localHash; }
  // bundleUrl + "/" + version + "/" + name.
  std::string GetRemoteBundleURL(const BundleData& bundleData) const;
  // Bytes of the remote bundles not yet in the bundle cache.
  uint64_t GetUncachedBundleSize() const;
  // Frame task: puts every remote bundle missing from the cache into it,
  // reporting (bytes done, bytes total) each frame. The bundles are not kept loaded.
  Task LoadUncachedBundleAsync(std::function<void(uint32_t, uint32_t)> progressCallback);

  // How a download is shown while it runs: given the task that waits for it
  // and its progress (0 to 1), returns the task to wait on instead. The app
  // sets the transparent overlay with a bar; without one nothing is shown.
  using DownloadView = std::function<Task(Task wait, std::function<float()> progress)>;
  static void SetDownloadView(DownloadView view) { s_downloadView = std::move(view); }

  // Limits on what the content server sends.
  static constexpr size_t MaxHashTextBytes = 64;
  static constexpr size_t MaxCatalogBytes = size_t(4) << 20;          // compressed
  static constexpr size_t MaxInflatedCatalogBytes = size_t(16) << 20;  // inflated
  static constexpr size_t MaxCatalogRatio = 200;
  static constexpr size_t MaxBundleBytes = size_t(256) << 20;
  static constexpr size_t MaxManifestBundleBytes = size_t(4) << 20;

  // loadPathPrefix + path, every backslash turned into '/'.
  static std::string GetPrefixedPath(std::string_view path);
  // The package's streaming-assets file `name` (a path of the package folder).
  static std::string GetStreamingAssetsUrl(std::string_view name);
  // A bundle name that stays inside StreamingAssets: no empty, "." or ".."
  // part, no leading '/', no backslash.
  static bool IsPlainBundleName(std::string_view name);
  static std::string GetPlatformString() { return "android"; }

  const std::string& URL() const { return directoryUrl; }
  void SetURL(std::string url);

  LocalListStatus localListStatus() const { return m_localListStatus; }
  const std::string& localListError() const { return m_localListError; }
  // Why the last asset load that failed gave nothing (absent, bundle unreadable, entry damaged).
  const std::string& lastAssetError() const { return m_lastAssetError; }
  // Every bundle record, in the order first mentioned.
  const std::vector<BundleData*>& bundles() const { return m_bundleOrder; }
  // Listed assets (names as listed, not counting the extension-less aliases).
  size_t assetCount() const;
  // Every listed asset name with the record of the bundle that holds it.
  std::vector<std::pair<std::string, const BundleData*>> ListedAssets() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct CatalogEntry {
    BundleData* bundle = nullptr;
    std::string assetName;  // the name stored in the bundle
    bool alias = false;     // listed without its extension (see AddAsset)
  };
  // Keys compare ordinally, ignoring ASCII letter case.
  struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
  };
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  template <class V>
  using NoCaseMap = std::unordered_map<std::string, V, NoCaseHash, NoCaseEqual>;

  Task RefreshLocalBundleAsync();
  Task RefreshMainBundleAsync(std::string bundleVersion);
  // The server steps of the refresh; on any failure logs one error and
  // leaves the catalogue unchanged.
  Task RefreshFromServer(std::string bundleVersion);
  // Downloads (or takes from the cache) one remote bundle into the record.
  Task LoadRemoteBundle(BundleData& bundle);
  // Sends the request, waits for it with the download view up; `out` gets the result.
  Task SendRequestWithProgress(HttpRequest request, std::string name, uint32_t expectedBytes, HttpResponse& out);
  // Checks a downloaded bundle against the manifest's hash and caches it;
  // false, logged, when it is not the bundle the manifest names.
  bool AcceptDownload(const BundleData& bundle, const HttpResponse& response);
  void OpenCachedBundle(BundleData& bundle);
  void ReadManifest();
  void AddAsset(const std::string& assetName, BundleData* bundle);
  const CatalogEntry* FindAsset(std::string_view prefixedPath) const;
  void LoadLocalBundle(BundleData& bundle);

  std::string directoryUrl;
  std::string bundleUrl;
  NoCaseMap<CatalogEntry> assetCatalog;
  NoCaseMap<std::unique_ptr<BundleData>> bundleCatalog;
  std::vector<BundleData*> m_bundleOrder;
  bool isCatalogLoading = false;
  bool isCatalogLoaded = false;
  bool m_localRefreshDone = false;
  std::optional<uint32_t> localHash;
  uint32_t serverHash = 0;
  LocalListStatus m_localListStatus = LocalListStatus::NotRead;
  std::string m_localListError;
  std::string m_lastAssetError;
  static inline DownloadView s_downloadView;
};

template <class T>
std::shared_ptr<T> ResourceManager::LoadAsset(std::string_view path) {
  const std::string prefixed = GetPrefixedPath(path);
  const CatalogEntry* entry = FindAsset(prefixed);
  if (!entry || !entry->bundle->IsLoaded()) return nullptr;
  return entry->bundle->AssetBundle->LoadAsset<T>(entry->assetName);
}

template <class T>
Task ResourceManager::LoadAssetAsync(std::string path, std::function<void(std::shared_ptr<T>)> callback) {
  const std::string prefixed = GetPrefixedPath(path);
  co_await WaitUntil{[this] { return isCatalogLoaded; }};
  const CatalogEntry* entry = FindAsset(prefixed);
  if (!entry) {
    m_lastAssetError = prefixed + ": no such asset in the bundle list";
    if (callback) callback(nullptr);
    co_return;
  }
  BundleData* bundle = entry->bundle;
  const std::string assetName = entry->assetName;
  if (!bundle->IsLoaded()) co_await LoadBundleInternal(bundle, nullptr);
  std::shared_ptr<T> asset;
  if (!bundle->IsLoaded()) {
    m_lastAssetError = GetStreamingAssetsUrl(bundle->Name) + ": bundle " + bundle->Name + " cannot be read";
  } else {
    asset = bundle->AssetBundle->LoadAsset<T>(assetName);
    if (!asset) m_lastAssetError = bundle->AssetBundle->lastError();
  }
  if (callback) callback(std::move(asset));
}
