// libFuzzer targets for the JSON content readers: one source, one reader per
// target (FUZZ_READER picks it). Each must answer damage with an error that
// names the file, never with a crash, a sanitizer report, an exception or a
// runaway allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"
#include "platform/ui/SpriteAtlas.h"

namespace {
void Check(bool ok, const std::string& error, const char* file) {
  // A refusal says why and where; a success says nothing.
  if (ok != error.empty()) std::abort();
  if (!ok && error.rfind(file, 0) != 0) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
#if FUZZ_READER == 1
  Check(SkeletonData::Parse(text, "x.skeleton", error) != nullptr, error, "x.skeleton");
#elif FUZZ_READER == 2
  Check(AnimatorController::Parse(text, "x.controller", error) != nullptr, error, "x.controller");
#elif FUZZ_READER == 3
  Check(SpriteAtlas::Parse(text, "x.atlas", error) != nullptr, error, "x.atlas");
#else
#error "FUZZ_READER must be 1..3"
#endif
  return 0;
}
