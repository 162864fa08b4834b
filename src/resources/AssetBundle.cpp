/*
 * Opens the archive first and wraps it only on success, so no AssetBundle exists without one.
 */
#include "resources/AssetBundle.h"

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
  std::unique_ptr<BundleArchive> archive = BundleArchive::Open(path, error);
  if (!archive) return nullptr;
  return std::unique_ptr<AssetBundle>(new AssetBundle(std::move(archive)));
}
