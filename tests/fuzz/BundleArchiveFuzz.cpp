// libFuzzer target: a bundle file (zip). Opening and reading every entry of
// arbitrary bytes gives an error or the bytes, never a crash or an allocation
// larger than the entry cap.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz-bundle-" + std::to_string(getpid()) + ".zip")).string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::string error;
  auto archive = BundleArchive::Open(path, &error);
  if (!archive) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const std::string& name : archive->Entries()) {
    std::string bytes;
    error.clear();
    const bool ok = archive->Read(name, bytes, &error);
    if (ok == !error.empty() || bytes.size() > BundleArchive::MaxEntryBytes) std::abort();
  }
  return 0;
}
