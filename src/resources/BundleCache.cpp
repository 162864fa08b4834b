/*
 * Maps a bundle record to its cache file and writes downloaded bytes there. Version and hash are
 * both part of the path, so changing either makes Contains look for a different file.
 */
#include "resources/BundleCache.h"

#include "platform/ContentHash.h"
#include "platform/Files.h"
#include "resources/BundleData.h"

std::string BundleCache::Folder() { return Files::Join(Files::CacheDir(), "bundles"); }

std::string BundleCache::PathOf(const BundleData& bundle) {
  return Files::Join(Files::Join(Folder(), std::to_string(bundle.Version)),
                     bundle.Name + "." + ContentHash::ToHex(bundle.Hash));
}

bool BundleCache::Contains(const BundleData& bundle) { return Files::Exists(PathOf(bundle)); }

bool BundleCache::Store(const BundleData& bundle, std::string_view bytes, std::string* why) {
  const std::string path = PathOf(bundle);
  // The name may contain folders: "ui/shop" at version 3 needs bundles/3/ui made before the file
  // is written.
  const size_t slash = path.rfind('/');
  if (!Files::MakeDirs(path.substr(0, slash)) || !Files::WriteFileAtomic(path, bytes)) {
    if (why) *why = path + ": cannot be written";
    return false;
  }
  return true;
}

std::string BundleCache::CatalogPath() { return Files::Join(Files::DataDir(), "catalog.dat"); }

std::string BundleCache::ManifestPath() { return Files::Join(Folder(), "android.manifest"); }
