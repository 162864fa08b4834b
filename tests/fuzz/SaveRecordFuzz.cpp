// libFuzzer target: the save record reader on arbitrary text (a stored
// preference or a server download). It must reject damage by its result,
// never crash, and what it accepts must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "account/ServerUserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ServerUserData record;
  std::string error;
  const bool ok = ServerUserData::FromJson(text, record, error);
  if (ok != error.empty()) std::abort();
  if (!ok) return 0;
  // Written once (invalid UTF-8 in a text is replaced then), the record
  // reads back to the same text.
  const std::string written = record.ToJson();
  ServerUserData again;
  if (!ServerUserData::FromJson(written, again, error)) std::abort();
  if (again.ToJson() != written) std::abort();
  return 0;
}
