/*
 * Decodes the two binary bundle lists and the JSON manifest into plain records. Both list readers
 * check the shared header start, read their own remaining header fields and hand the same
 * BinaryReader to ReadEntries, so the fields must be read in stored order. The first failure sets
 * the status and error in the result and ends the read. The manifest path uses neither the reader
 * nor the result type and reports through its return value.
 */
#include "resources/BundleListReader.h"

#include "platform/JsonRead.h"
#include "resources/BinaryReader.h"

namespace {

void Damaged(BundleListResult& result, const BinaryReader& reader, const std::string& what) {
  result.status = BundleListResult::Status::Damaged;
  result.error = "the list ends inside " + what + " (byte " + std::to_string(reader.Position()) + ")";
}


// The magic and the two reserved words both lists start with; false with
// `result` saying what is wrong.
bool ReadHeaderStart(BinaryReader& reader, int32_t expectedMagic, BundleListResult& result) {
  int32_t magic = 0;
  if (!reader.ReadInt32(magic)) {
    Damaged(result, reader, "the header");
    return false;
  }
  // A wrong magic gets its own status, so a caller can tell a different kind of file from a
  // truncated one.
  if (magic != expectedMagic) {
    result.status = BundleListResult::Status::BadMagic;
    result.error = "Inner data is corrupted";
    return false;
  }
  // The two reserved words are read only to move past them; their values are not checked.
  int32_t reserved = 0;
  if (!reader.ReadInt32(reserved) || !reader.ReadInt32(reserved)) {
    Damaged(result, reader, "the header");
    return false;
  }
  return true;
}

}  // namespace

BundleListResult BundleListReader::ReadLocalList(std::string_view bytes) {
  BundleListResult result;
  BinaryReader reader(bytes);
  if (!ReadHeaderStart(reader, LocalListMagic, result)) return result;
  int32_t count = 0;
  if (!reader.ReadInt32(count)) {
    Damaged(result, reader, "the header");
    return result;
  }
  // Bytes left after the last entry are accepted here, unlike in the server catalogue.
  ReadEntries(reader, count, result);
  return result;
}

BundleListResult BundleListReader::ReadServerCatalog(std::string_view bytes) {
  BundleListResult result;
  BinaryReader reader(bytes);
  if (!ReadHeaderStart(reader, ServerCatalogMagic, result)) return result;
  int32_t count = 0;
  if (!reader.ReadUInt32(result.catalogHash) || !reader.ReadInt32(count)) {
    Damaged(result, reader, "the header");
    return result;
  }
  ReadEntries(reader, count, result);
  // Checked only when the entries read well, so an earlier error is not overwritten. With 3 bytes
  // left over the status becomes Damaged, yet the entries stay in the result.
  if (result.ok() && reader.Remaining() != 0) {
    result.status = BundleListResult::Status::Damaged;
    result.error = std::to_string(reader.Remaining()) + " bytes after the last entry";
  }
  return result;
}

void BundleListReader::ReadEntries(BinaryReader& reader, int32_t count, BundleListResult& result) {
  // A zero or negative count reads no entries and leaves the status as it was.
  for (int32_t i = 0; i < count; ++i) {
    const std::string where = "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
    BundleListEntry entry;
    int32_t assetCount = 0;
    if (!reader.ReadString(entry.name)) return Damaged(result, reader, where + " (bundle name)");
    if (!reader.ReadUInt32(entry.size) || !reader.ReadInt32(entry.version) || !reader.ReadInt32(assetCount)) {
      return Damaged(result, reader, where + " (" + entry.name + ")");
    }
    // Each asset name takes at least one byte, so a larger count cannot be real.
    if (assetCount > 0 && static_cast<size_t>(assetCount) > reader.Remaining()) {
      return Damaged(result, reader, where + " (" + entry.name + ": " + std::to_string(assetCount) + " assets)");
    }
    // A negative asset count passes the test above and runs no iteration, giving an entry without
    // assets.
    for (int32_t a = 0; a < assetCount; ++a) {
      std::string asset;
      if (!reader.ReadString(asset)) return Damaged(result, reader, where + " (" + entry.name + ", asset name)");
      entry.assets.push_back(std::move(asset));
    }
    // Added only once all its assets are read, so a failure in entry 3 of 5 leaves two whole
    // entries in the result.
    result.entries.push_back(std::move(entry));
  }
}

bool BundleListReader::ReadManifest(std::string_view text, const std::string& file,
                                    std::vector<BundleManifestEntry>& out, std::string& error) {
  namespace JR = JsonRead;
  out.clear();
  nlohmann::json manifest;
  if (!JR::Parse(text, file, manifest, error)) return false;
  // Clears what was gathered so far: the caller gets the full manifest or an empty list, never a
  // part.
  const auto fail = [&](const std::string& why) {
    error = file + ": " + why;
    out.clear();
    return false;
  };
  const nlohmann::json& bundles = JR::Member(manifest, "bundles");
  if (!bundles.is_object()) return fail("not a bundle manifest");
  // Exactly MaxManifestBundles still passes; one more is refused before any entry is copied.
  if (bundles.size() > MaxManifestBundles) return fail("more than " + std::to_string(MaxManifestBundles) + " bundles");
  for (const auto& [name, info] : bundles.items()) {
    BundleManifestEntry entry;
    entry.name = name;
    if (!info.is_object()) return fail("bundle " + name + ": not an object");
    const nlohmann::json& hash = JR::Member(info, "hash");
    // A hash that is not a string leaves the field empty and does not fail the manifest.
    if (hash.is_string()) entry.hash = hash.get<std::string>();
    // Dependencies may be absent, which leaves the list empty, but when present they must be an
    // array of strings.
    if (info.contains("dependencies")) {
      const nlohmann::json& deps = JR::Member(info, "dependencies");
      if (!deps.is_array()) return fail("bundle " + name + ": dependencies is not a list");
      if (deps.size() > MaxManifestBundles) return fail("bundle " + name + ": too many dependencies");
      for (const auto& dep : deps) {
        if (!dep.is_string()) return fail("bundle " + name + ": a dependency is not a name");
        entry.dependencies.push_back(dep.get<std::string>());
      }
    }
    out.push_back(std::move(entry));
  }
  return true;
}
