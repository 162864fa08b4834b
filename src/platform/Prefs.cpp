/*
 * Holds typed preferences in a map in memory and mirrors them to prefs.json in the directory given
 * to Load, one entry as {"key": {"type": value}}. Setters validate and mark the store dirty;
 * SaveIfChanged later writes the whole map and backs off after failures. Load has to come first,
 * since Save does nothing without a directory. Damaged content is set aside where possible and the
 * remaining good entries are kept.
 */
#include "platform/Prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Files.h"
#include "platform/JsonRead.h"
#include "platform/Log.h"

namespace {
std::string g_dir;
bool g_dirty = false;
// Load resets the other state here but not this, so it can be set before loading and then also
// governs how a damaged file is treated.
bool g_readOnly = false;
// Save back-off: after a failed save, SaveIfChanged skips this many calls
// (frames) before trying again, doubling up to MaxSkip; the failure is
// logged once until a save succeeds again.
int g_failures = 0;
int g_skip = 0;
constexpr int MaxSkip = 600;

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces; 4 marks a byte that cannot
    // start a character.
    const size_t n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    // Refuses a sequence cut off by the end of the text. A lone 0xC3 has i + n = 1 with size 1 and
    // fails; followed by 0xA9 the size is 2 and it passes.
    if (n == 4 || i + n >= s.size() + (n == 0 ? 1 : 0)) return false;
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. 0xC3 0xA9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = n == 0 ? c : n == 1 ? c & 0x1Fu : n == 2 ? c & 0x0Fu : c & 0x07u;
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = cp << 6 | (cc & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

bool AcceptKey(const std::string& key) {
  if (!key.empty() && key.size() <= Prefs::MaxKeyBytes && ValidUtf8(key)) return true;
  Log::Error("Prefs: refused key \"", ValidUtf8(key) ? key.substr(0, 64) : std::string("(not UTF-8)"),
             "\": a key is 1 to ", Prefs::MaxKeyBytes, " bytes of UTF-8");
  return false;
}

// "<path>.damaged-<n>" that does not exist yet.
std::string FreeAsideName(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    if (!Files::Exists(aside)) return aside;
  }
  // With all 999 names taken the result is empty, which Load treats as having no place for a copy.
  return {};
}
}  // namespace

std::map<std::string, Prefs::Value>& Prefs::Values() {
  static std::map<std::string, Value> values;
  return values;
}

void Prefs::SetInt(const std::string& key, int value) {
  if (!AcceptKey(key)) return;
  // Replaces whatever was stored, including a value of another type; afterwards only the getter of
  // the new type finds it.
  Values()[key] = value;
  g_dirty = true;
}

void Prefs::SetFloat(const std::string& key, float value) {
  if (!AcceptKey(key)) return;
  // JSON has no NaN or infinity: stored, the file would no longer load.
  if (!std::isfinite(value)) {
    Log::Error("Prefs: refused ", key, " = ", value, ": not a finite number");
    return;
  }
  Values()[key] = value;
  g_dirty = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (!AcceptKey(key)) return;
  if (!ValidUtf8(value)) {
    Log::Error("Prefs: refused ", key, ": the text is not valid UTF-8");
    return;
  }
  if (value.size() > MaxStringBytes) {
    Log::Error("Prefs: refused ", key, ": ", value.size(), " bytes of text (at most ", MaxStringBytes, ")");
    return;
  }
  Values()[key] = value;
  g_dirty = true;
}

int Prefs::GetInt(const std::string& key, int fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  // A value of another type counts as absent. Nothing is converted, so an int read through
  // GetFloat gives the fallback.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

bool Prefs::HasKey(const std::string& key) { return Values().count(key) != 0; }
// Removing a key that is not there does not cause a save, and |= keeps an earlier change pending.
void Prefs::DeleteKey(const std::string& key) { g_dirty |= Values().erase(key) != 0; }
void Prefs::DeleteAll() {
  Values().clear();
  g_dirty = true;
}

std::string Prefs::FilePath() { return Files::Join(g_dir, "prefs.json"); }

void Prefs::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }

bool Prefs::Save() {
  // Not counted as a failure: there is no back-off or log, and the changes stay pending.
  if (g_dir.empty() || g_readOnly) return false;
  // Keeps insertion order, and the map is walked in key order, so equal contents give equal files.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : Values()) {
    if (auto* i = std::get_if<int>(&value))
      doc[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value))
      doc[key] = {{"float", *f}};
    else
      doc[key] = {{"string", std::get<std::string>(value)}};
  }
  // Set refuses what JSON cannot hold; replacing keeps a save from throwing regardless.
  const std::string text = doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The same limit Load reads with, so a file that would be too large to load is never written.
  bool ok = text.size() <= Files::MaxPrefsBytes;
  if (!ok && g_failures == 0)
    Log::Error("Prefs: ", text.size(), " bytes of preferences (at most ", Files::MaxPrefsBytes, "); not saved");
  if (ok) {
    Files::MakeDirs(g_dir);
    ok = Files::WriteFileAtomic(FilePath(), text);
    if (!ok && g_failures == 0) Log::Error("Prefs: cannot save ", FilePath(), "; retrying with back-off");
  }
  if (!ok) {
    ++g_failures;
    // The first failure skips 2 calls, the second 4, the ninth 512; the tenth would give 1024 and
    // is held at 600. Capping the exponent at 10 keeps the shift from overflowing however long the
    // failures last.
    g_skip = std::min(MaxSkip, 1 << std::min(g_failures, 10));
    return false;
  }
  if (g_failures > 0) Log::Info("Prefs: saved ", FilePath(), " after ", g_failures, " failed attempts");
  g_failures = 0;
  g_skip = 0;
  // Cleared only after a successful write, so a failed save is tried again.
  g_dirty = false;
  return true;
}

void Prefs::Load(const std::string& dir) {
  g_dir = dir;
  Values().clear();
  g_dirty = false;
  g_failures = 0;
  g_skip = 0;
  std::string text, why;
  std::string path = FilePath();
  if (!Files::ReadFile(path, text, Files::MaxPrefsBytes, &why)) {
    // A missing file is no error and leaves the store empty. The comparison depends on the exact
    // wording ReadFile puts in why.
    if (why == "no such file") return;
    // Not a file one can read (a directory, device, FIFO or too large): keep it and start clean.
    std::string aside = Files::MoveAside(path);
    Log::Error("stored preferences ", path, " cannot be read (", why, "); kept as ", aside.empty() ? "?" : aside,
               " and starting with none");
    return;
  }
  // Gives up on the whole file. Entries already taken are dropped, and unless the store is
  // read-only the file is moved away so that a later save does not overwrite it.
  auto fail = [&](const std::string& why) {
    Values().clear();
    if (g_readOnly) {
      Log::Error("stored preferences ", path, " are damaged (", why, "); left as they are");
      return;
    }
    std::string aside = Files::MoveAside(path);
    Log::Error("stored preferences ", path, " are damaged (", why, "); kept as ", aside.empty() ? "?" : aside,
               " and starting with none");
  };
  nlohmann::json doc;
  std::string parseError;
  if (!JsonRead::Parse(text, path, doc, parseError)) return fail(parseError);
  if (!doc.is_object()) return fail("not a JSON object");
  std::vector<std::string> dropped;
  for (auto& [key, entry] : doc.items()) {
    // Exactly one member is required, because its name is the type and a second would make the
    // entry ambiguous.
    if (!entry.is_object() || entry.size() != 1) {
      dropped.push_back("'" + key + "' is not {type: value}");
      continue;
    }
    auto first = entry.begin();
    const std::string type = first.key();
    const auto& v = first.value();
    int i = 0;
    float f = 0;
    // The file may have been edited by hand, so the setters' limits are checked again. UTF-8 needs
    // no check here, as the parser already refuses invalid text.
    if (key.empty() || key.size() > MaxKeyBytes)
      dropped.push_back("a key of " + std::to_string(key.size()) + " bytes");
    else if (type == "int" && JsonRead::ToInt(v, i))
      Values()[key] = i;
    else if (type == "float" && JsonRead::ToFloat(v, f))
      Values()[key] = f;
    else if (type == "string" && v.is_string() && v.get_ref<const std::string&>().size() <= MaxStringBytes)
      Values()[key] = v.get<std::string>();
    else
      dropped.push_back("'" + key + "' has a bad " + type + " value " +
                        v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40));
  }
  if (dropped.empty()) return;
  // Bad entries and not one good one: handled as a damaged file. An empty object has nothing
  // dropped and returned just above.
  if (Values().empty()) return fail("entry " + dropped.front());
  // Keep the file as it was beside, then store the good entries, so that
  // nothing that loaded is lost and the bad ones can still be looked at.
  std::string aside = FreeAsideName(path);
  bool kept = !aside.empty() && Files::WriteFileAtomic(aside, text);
  Log::Error("stored preferences ", path, ": dropped ", dropped.size(), " bad entr", dropped.size() == 1 ? "y" : "ies",
             " (", dropped.front(), dropped.size() > 1 ? ", ..." : "", "); the file as it was is kept as ",
             kept ? aside : std::string("?"));
  // Rewrites the file without the bad entries only once the copy exists; otherwise the original
  // stays in place here.
  if (kept) Save();
}

int Prefs::failedSaves() { return g_failures; }

bool Prefs::SaveIfChanged(bool now) {
  // True means nothing is waiting to be written, so callers can tell it from a skipped or failed
  // save.
  if (!g_dirty) return true;
  // now bypasses the back-off, for a moment when waiting for later calls is not possible; it does
  // not force a save when nothing changed.
  if (g_skip > 0 && !now) {
    --g_skip;
    return false;
  }
  return Save();
}

bool Prefs::Describe(const std::string& key, std::string& out) {
  auto it = Values().find(key);
  // out is left untouched for an unknown key.
  if (it == Values().end()) return false;
  if (auto* i = std::get_if<int>(&it->second))
    out = std::to_string(*i);
  else if (auto* f = std::get_if<float>(&it->second))
    out = nlohmann::json(*f).dump();
  else
    out = std::get<std::string>(it->second);
  return true;
}
