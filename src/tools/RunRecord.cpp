/*
 * Turns a recorded run into text and back, and reduces the state of a running battle to one 64-bit
 * number. Parse splits the text into "#!" header lines, which fill the record's fields, and script
 * lines, which it checks with InputScript and keeps as inputs; Load reads a file and hands it to
 * Parse, and Text writes the form Parse accepts. RunStateHash stands apart from the record:
 * recorder and replayer both call it, so their hashes compare only while it feeds the same values
 * in the same order.
 */
#include "tools/RunRecord.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/InputScript.h"
#include "platform/Transform.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "ui/Accessibility.h"

namespace {
constexpr int FormatVersion = 1;

// Succeeds only when the whole word is the number: "70" parses, while "70%", an empty word or a
// value too large for T fails.
template <class T>
bool ParseWord(const std::string& s, T& out, int base = 10) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// FNV-1a, 64 bits.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    // XOR comes before the multiply, as FNV-1a demands; the unsigned product wraps modulo 2^64.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Widening to 64 bits makes each integer add eight bytes, whatever its own type.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Hashes the bit pattern, so 0.0 and -0.0 give different results.
  void Float(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
};

std::string SpeedList() {
  std::string out;
  for (int speed : Accessibility::GameSpeeds) out += (out.empty() ? "" : ", ") + std::to_string(speed);
  return out;
}
}  // namespace

bool RunRecord::Parse(const std::string& text, const std::string& file, std::string& error) {
  *this = {};
  std::istringstream in(text);
  std::string line, kept, steps;
  int number = 0;
  std::map<std::string, int> seen;  // header key -> its line
  bool versioned = false;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& why) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (line.rfind("#!", 0) != 0) {
      kept += line + "\n";
      if (!line.empty()) steps += line + "\n";
      continue;
    }
    kept += "\n";  // keeps the script's line numbers those of the file
    std::istringstream words(line.substr(2));
    std::string key, a, b;
    // Missing words stay empty and fail ParseWord; words past the third are ignored.
    words >> key >> a >> b;
    // Each header line once: a second one would silently win over the first.
    if (auto [at, added] = seen.emplace(key, number); !added)
      return fail("a second '#! " + key + "' line (the first is line " + std::to_string(at->second) + ")");
    if (key == "record") {
      int version = 0;
      if (!ParseWord(a, version) || version != FormatVersion) return fail("unknown record version '" + a + "'");
      versioned = true;
    } else if (key == "stage") {
      if (!ParseWord(a, stage) || stage <= 0) return fail("stage needs a stage id");
    } else if (key == "engine-seed") {
      if (!ParseWord(a, engineSeed)) return fail("engine-seed needs a whole number");
      hasEngineSeed = true;
    } else if (key == "run-seed") {
      if (!ParseWord(a, runSeed)) return fail("run-seed needs a whole number");
    } else if (key == "speed") {
      if (!ParseWord(a, speedPercent) || !Accessibility::IsGameSpeed(speedPercent))
        return fail("speed '" + a + "' is not a game speed (" + SpeedList() + ")");
    } else if (key == "end") {
      // from_chars takes no 0x prefix, so it is checked and cut off first: "0x1f" is parsed as
      // "1f", giving 31.
      if (!ParseWord(a, endFrame) || b.size() < 3 || b.rfind("0x", 0) != 0 || !ParseWord(b.substr(2), endHash, 16))
        return fail("end needs a frame and a hash (0x...)");
      if (endFrame < 0) return fail("end frame " + a + " is before the run's first frame (0)");
      hasEnd = true;
    } else {
      return fail("unknown record line '" + key + "'");
    }
  }
  if (!versioned) {
    error = file + ": not a run record (no '#! record 1' line)";
    return false;
  }
  // The stage line accepts only ids above 0, so 0 here means that there was none.
  if (stage == 0) {
    error = file + ": the record names no stage";
    return false;
  }
  // Used only to validate. It gets kept rather than steps, because steps has lost its blank and
  // header lines and errors would name the wrong line numbers.
  InputScript check;
  if (!check.Parse(kept, file, error)) return false;
  inputs = steps;
  return true;
}

bool RunRecord::Load(const std::string& path, std::string& error) {
  std::string text;
  std::string why;
  // A record is a script of inputs: the same bound applies.
  if (!Files::ReadFile(path, text, Files::MaxScriptBytes, &why)) {
    error = path + ": cannot be read (" + why + ")";
    return false;
  }
  return Parse(text, path, error);
}

std::string RunRecord::Text() const {
  std::string out = "#! record " + std::to_string(FormatVersion) + "\n";
  out += "#! stage " + std::to_string(stage) + "\n";
  if (hasEngineSeed) out += "#! engine-seed " + std::to_string(engineSeed) + "\n";
  out += "#! run-seed " + std::to_string(runSeed) + "\n";
  // Parse leaves 100 when the line is absent, so the default needs no line.
  if (speedPercent != 100) out += "#! speed " + std::to_string(speedPercent) + "\n";
  out += inputs;
  if (hasEnd) {
    char hash[32];
    std::snprintf(hash, sizeof hash, "0x%016" PRIx64, endHash);
    out += "#! end " + std::to_string(endFrame) + " " + hash + "\n";
  }
  return out;
}

uint64_t RunStateHash() {
  BattleManager* bm = BattleManager::Instance();
  if (!bm->IsRunning()) return 0;
  Hasher h;
  h.Float(bm->CurrentDistance());
  h.Float(bm->MovedDistance());
  h.Int(bm->StageScore());
  h.Int(bm->StageGoldValue());
  h.Int(bm->StageBoxCount());
  h.Int(bm->FeverPoint());
  h.Int(bm->PerfectCount());
  h.Int(bm->NormalCount());
  if (Actor* player = bm->Player()) {
    h.Int(int(player->State()));
    h.Int(player->CurrentLane());
  }
  // The list's order counts too: the same actors in another order hash differently.
  for (const Ref<ActorBase>& ref : bm->Actors()) {
    ActorBase* a = ref.Get();
    if (!a) continue;
    h.Int(int(a->ObjType()));
    h.Int(int(a->Team));
    Vec3 p = a->transform()->position();
    h.Float(p.x);
    h.Float(p.y);
  }
  return h.h;
}
