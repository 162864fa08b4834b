// libFuzzer targets for line and markup readers (FUZZ_READER picks one):
// 1 the --script input script, 2 rich text colour tags.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/InputScript.h"
#include "platform/render/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
#if FUZZ_READER == 1
  InputScript script;
  std::string error;
  const bool ok = script.Parse(text, "x.txt", error);
  if (ok != error.empty()) std::abort();
  for (const InputScript::Step& s : script.steps())
    if (!std::isfinite(s.at) || s.at < 0 || !std::isfinite(s.position.x) || !std::isfinite(s.position.y)) std::abort();
#elif FUZZ_READER == 2
  size_t total = 0;
  for (const RichTextRun& run : RichText::Parse(text)) total += run.text.size();
  // Tags are dropped, text is never made up.
  if (total > size) std::abort();
#else
#error "FUZZ_READER must be 1 or 2"
#endif
  return 0;
}
