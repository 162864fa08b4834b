// libFuzzer target: the local bundle list reader on arbitrary bytes. It must
// reject damage by status, never by reading past the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/BundleListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const BundleListResult result = BundleListReader::ReadLocalList(bytes);
  if (result.ok() != result.error.empty()) std::abort();
  size_t named = 0;
  for (const BundleListEntry& e : result.entries) {
    named += e.name.size();
    for (const std::string& a : e.assets) named += a.size();
  }
  if (named > size) std::abort();
  return 0;
}
