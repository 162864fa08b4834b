#include "resources/BundleListReader.h"

#include "resources/BinaryReader.h"

namespace {

void Damaged(BundleListResult& result, const BinaryReader& reader, const std::string& what) {
  result.status = BundleListResult::Status::Damaged;
  result.error = "the list ends inside " + what + " (byte " + std::to_string(reader.Position()) + ")";
}

}  // namespace

BundleListResult BundleListReader::ReadLocalList(std::string_view bytes) {
  BundleListResult result;
  BinaryReader reader(bytes);
  int32_t magic = 0;
  if (!reader.ReadInt32(magic)) {
    Damaged(result, reader, "the header");
    return result;
  }
  if (magic != LocalListMagic) {
    result.status = BundleListResult::Status::BadMagic;
    result.error = "Inner data is corrupted";
    return result;
  }
  int32_t reserved = 0;
  int32_t count = 0;
  if (!reader.ReadInt32(reserved) || !reader.ReadInt32(reserved) || !reader.ReadInt32(count)) {
    Damaged(result, reader, "the header");
    return result;
  }
  ReadEntries(reader, count, result);
  return result;
}

void BundleListReader::ReadEntries(BinaryReader& reader, int32_t count, BundleListResult& result) {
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
    for (int32_t a = 0; a < assetCount; ++a) {
      std::string asset;
      if (!reader.ReadString(asset)) return Damaged(result, reader, where + " (" + entry.name + ", asset name)");
      entry.assets.push_back(std::move(asset));
    }
    result.entries.push_back(std::move(entry));
  }
}
