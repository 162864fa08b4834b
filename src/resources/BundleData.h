#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/AssetBundle.h"

// The catalogue's record of one bundle, created on first mention and kept
// while the manager lives; only its fields change.
class BundleData {
 public:
  explicit BundleData(std::string name) : Name(std::move(name)) {}

  std::string Name;                            // as listed; may contain folders
  uint32_t Size = 0;                           // bytes, from the lists
  std::unique_ptr<::AssetBundle> AssetBundle;  // none until loaded
  std::array<uint8_t, 16> Hash{};              // content hash from the manifest; zero until set
  uint32_t CRC = 0;                            // never set: downloads ask for no checksum test
  int32_t Version = 0;
  std::vector<BundleData*> Dependencies;  // loaded first; records of the same catalogue
  bool IsLoading = false;
  bool IsRemote = true;  // a new record is remote until a local list claims it
  bool HasLocalCopy = false;  // the package holds this bundle: the fallback when a download fails
  int loadCount = 0;     // times the bundle file was opened (diagnostics, tests)

  bool IsLoaded() const { return AssetBundle != nullptr; }
  // Name without folders and extension.
  std::string ShortName() const;
  // Releases the bundle; assets already loaded from it stay valid.
  void Unload() { AssetBundle.reset(); }
};
