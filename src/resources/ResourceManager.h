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
