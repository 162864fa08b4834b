#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/BundleArchive.h"
#include "platform/Log.h"

// A loaded bundle: an open bundle archive from which assets are read by
// their prefixed names (letter case ignored).
class AssetBundle {
 public:
  // Opens the bundle file; nullptr with a message in `error` when it cannot be read.
  static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error);

  bool Contains(std::string_view assetName) const { return m_archive->Contains(assetName); }
  const std::string& path() const { return m_archive->Path(); }
  size_t assetCount() const { return m_archive->Entries().size(); }
  const std::vector<std::string>& entries() const { return m_archive->Entries(); }
  // The stored bytes of one entry; false with the reason (absent, too large, damaged).
  bool ReadBytes(std::string_view name, std::string& out, std::string* error) const {
    return m_archive->Read(name, out, error);
  }

  // The asset of kind T stored under `assetName`, or nullptr (absent,
  // damaged, or not of that kind); failures are logged.
  // Why the last LoadAsset gave nothing.
  const std::string& lastError() const { return m_lastError; }

  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetName) const {
    std::string bytes;
    std::string error;
    if (!m_archive->Read(assetName, bytes, &error)) {
      Log::Error("AssetBundle: ", error);
      m_lastError = error;
      return nullptr;
    }
    auto asset = T::FromBytes(assetName, std::move(bytes));
    if (!asset) m_lastError = m_archive->Path() + ": entry " + assetName + " is not a readable asset of its kind";
    return asset;
  }

 private:
  explicit AssetBundle(std::unique_ptr<BundleArchive> archive) : m_archive(std::move(archive)) {}
  std::unique_ptr<BundleArchive> m_archive;
  mutable std::string m_lastError;
};
