#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A bundle file of the package: a zip archive whose entries are the bundle's
// assets, stored under their full asset names ("Assets/Bundles/Tables/heroFile.txt").
// The archive stays open until the object is destroyed. Main thread only.
class BundleArchive {
 public:
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  // Opens and checks the archive at `path`; nullptr with a message in
  // `error` when the file is missing or is not a readable zip.
  static std::unique_ptr<BundleArchive> Open(const std::string& path, std::string* error = nullptr);

  const std::string& Path() const { return m_path; }
  // Entry names in archive order (folders left out).
  const std::vector<std::string>& Entries() const { return m_entries; }
  // Entry lookups ignore letter case, as asset names do.
  bool Contains(std::string_view name) const;
  // Reads one entry whole. False with a message when it is absent, larger
  // than MaxEntryBytes or fails its checksum.
  bool Read(std::string_view name, std::string& out, std::string* error = nullptr) const;

  static constexpr size_t MaxEntryBytes = size_t(64) << 20;

 private:
  struct Impl;
  explicit BundleArchive(std::unique_ptr<Impl> impl, std::string path);

  std::unique_ptr<Impl> m_impl;
  std::string m_path;
  std::vector<std::string> m_entries;
};
