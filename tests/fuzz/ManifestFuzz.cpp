// libFuzzer target: the bundle dependency manifest ("android.manifest.json").
// Damage is refused with "<file>: <why>", never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/BundleListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<BundleManifestEntry> entries;
  std::string error;
  const bool ok = BundleListReader::ReadManifest(text, "x.manifest.json", entries, error);
  if (ok != error.empty() || (!ok && (error.rfind("x.manifest.json", 0) != 0 || !entries.empty()))) std::abort();
  return 0;
}
