#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BinaryReader;

// One bundle of the dependency manifest ("android.manifest.json").
struct BundleManifestEntry {
  std::string name;
  std::string hash;  // as written; empty when absent
  std::vector<std::string> dependencies;
};

// One bundle of a bundle list: its name, download size, version and the
// prefixed names of the assets it holds.
struct BundleListEntry {
  std::string name;
  uint32_t size = 0;
  int32_t version = 0;
  std::vector<std::string> assets;
};

// What reading a list gave: the entries read (also those before a failure)
// and, on failure, why.
struct BundleListResult {
  enum class Status { Ok, BadMagic, Damaged };
  Status status = Status::Ok;
  std::vector<BundleListEntry> entries;
  std::string error;  // empty when Ok
  uint32_t catalogHash = 0;  // the server catalogue's own hash (server catalogues only)

  bool ok() const { return status == Status::Ok; }
};

// Reader of the package's local bundle list ("android.local.list"):
//   int32 magic 0x75318642, int32 reserved, int32 reserved, int32 bundle count,
//   then per bundle: string name, uint32 size, int32 version, int32 asset count,
//   asset count strings.
// A length or count that runs past the data ends the read as Damaged.
class BundleListReader {
 public:
  static constexpr int32_t LocalListMagic = 0x75318642;

  static constexpr int32_t ServerCatalogMagic = 0x13572468;

  static BundleListResult ReadLocalList(std::string_view bytes);
  // The inflated server catalogue:
  //   int32 magic 0x13572468, int32 reserved, int32 reserved, uint32 catalogue
  //   hash, int32 bundle count, then the entries of the local list.
  static BundleListResult ReadServerCatalog(std::string_view bytes);
  // {"bundles": {name: {"hash": "<md5 hex>", "dependencies": [name, ...]}}};
  // false with "<file>: <why>" in `error` when the text is not such a manifest.
  static constexpr size_t MaxManifestBundles = 10000;
  static bool ReadManifest(std::string_view text, const std::string& file, std::vector<BundleManifestEntry>& out,
                           std::string& error);
  // The entry part shared with the server catalogue: `count` entries from `reader`.
  static void ReadEntries(BinaryReader& reader, int32_t count, BundleListResult& result);
};
