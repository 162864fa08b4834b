// libFuzzer targets for the content server's catalogue. FUZZ_READER 1: the
// inflated catalogue reader on arbitrary bytes; 2: the whole download path,
// bounded inflate and then the reader, as the server refresh runs it. Damage
// must come back as a status, never as a read past the buffer or an output
// past the inflate limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/RawDeflate.h"
#include "resources/BundleListReader.h"

namespace {

void CheckCatalog(std::string_view bytes) {
  const BundleListResult result = BundleListReader::ReadServerCatalog(bytes);
  if (result.ok() != result.error.empty()) std::abort();
  size_t named = 0;
  for (const BundleListEntry& e : result.entries) {
    named += e.name.size();
    for (const std::string& a : e.assets) named += a.size();
  }
  if (named > bytes.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
#if FUZZ_READER == 1
  CheckCatalog(bytes);
#else
  // Small limits, so the fuzzer reaches both of them quickly.
  const RawDeflate::Limits limits{size_t(1) << 20, 50};
  std::string out;
  std::string why;
  const bool ok = RawDeflate::Inflate(bytes, out, limits, &why);
  if (ok != why.empty()) std::abort();
  if (!ok && !out.empty()) std::abort();
  if (out.size() > limits.maxBytes || out.size() > size * limits.maxRatio) std::abort();
  if (ok) CheckCatalog(out);
#endif
  return 0;
}
