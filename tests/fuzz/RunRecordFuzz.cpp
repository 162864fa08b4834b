// libFuzzer target: a --replay run record. Damage is rejected with the file
// named, never a crash; what is accepted writes and reads back unchanged,
// and its input lines alone give the replay the same steps the whole file
// gave (the replayer reads only those lines).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/InputScript.h"
#include "tools/RunRecord.h"

namespace {
bool SameSteps(const InputScript& a, const InputScript& b) {
  if (a.steps().size() != b.steps().size()) return false;
  for (size_t i = 0; i < a.steps().size(); ++i) {
    const InputScript::Step& x = a.steps()[i];
    const InputScript::Step& y = b.steps()[i];
    if (x.atSeconds != y.atSeconds || x.at != y.at || x.action != y.action || x.key != y.key ||
        x.position.x != y.position.x || x.position.y != y.position.y)
      return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RunRecord record;
  std::string error;
  const bool ok = record.Parse(text, "r.txt", error);
  if (ok != error.empty() || (!ok && error.rfind("r.txt", 0) != 0)) std::abort();
  if (!ok) return 0;

  // "#!" lines are comments to the script reader.
  InputScript whole, inputs;
  if (!whole.Parse(text, "r.txt", error) || !inputs.Parse(record.inputs, "replay", error)) std::abort();
  if (!SameSteps(whole, inputs)) std::abort();

  RunRecord again;
  if (!again.Parse(record.Text(), "r.txt", error)) std::abort();
  if (again.stage != record.stage || again.hasEngineSeed != record.hasEngineSeed ||
      again.engineSeed != record.engineSeed || again.runSeed != record.runSeed || again.inputs != record.inputs ||
      again.hasEnd != record.hasEnd || again.endFrame != record.endFrame || again.endHash != record.endHash)
    std::abort();
  return 0;
}
