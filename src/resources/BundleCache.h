#pragma once

#include <string>
#include <string_view>

class BundleData;

// The device's cache of downloaded bundles, versioned by content hash:
// <cache folder>/bundles/<version>/<name>.<hash hex>. A file is written
// only after its hash has been checked, and atomically, so a file found
// here is whole. Kept apart from the other caches of the folder.
class BundleCache {
 public:
  static std::string Folder();
  // Where `bundle` at its current version and hash is (or would be) kept.
  static std::string PathOf(const BundleData& bundle);
  static bool Contains(const BundleData& bundle);
  // Writes `bytes` as the cached copy; false with the reason in `why`.
  static bool Store(const BundleData& bundle, std::string_view bytes, std::string* why);
  // The catalogue file of the server refresh, in the persistent data folder.
  static std::string CatalogPath();
  // Where the downloaded manifest bundle is opened from (it is not kept).
  static std::string ManifestPath();
};
