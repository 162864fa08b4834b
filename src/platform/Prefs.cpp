/*
 * Keeps typed preferences in an in-memory map and mirrors them to a JSON file with a backup copy.
 * Load fills the map, turning to the backup for entries or whole files that cannot be read, while
 * the setters change the map and mark it dirty. Saving turns the whole map into text, hands it to
 * a PrefsWriter and clears the dirty flag; CollectWrite later picks up the result and raises the
 * flag again on failure. No save is attempted until Load has given a folder, nor in read-only
 * mode.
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
#include "platform/PrefsWriter.h"

namespace {
std::string g_dir;
// True while the map holds changes that no writer has been handed, or whose write failed.
bool g_dirty = false;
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
    // A sequence must end inside the text: a two-byte character at i = 0 needs size 2, so with
    // size 1 the test 0 + 1 >= 1 refuses it. For n = 0 the loop condition is already enough.
    if (n == 4 || i + n >= s.size() + (n == 0 ? 1 : 0)) return false;
    uint32_t cp = n == 0 ? c : n == 1 ? c & 0x1Fu : n == 2 ? c & 0x0Fu : c & 0x07u;
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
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
  // All 999 names are taken; the empty result tells Load that no copy can be kept.
  return {};
}
}  // namespace

namespace {
constexpr const char* FileName = "prefs.json";
// The last good generation: a copy of what each successful save wrote.
constexpr const char* BackupName = "prefs.json.bak";

using Entries = std::map<std::string, std::variant<int, float, std::string>>;

// What one stored file holds, and how far it could be read.
struct StoredFile {
  // Damaged means nothing usable was read, Partial that some entries loaded and others did not.
  // Only Whole and Partial carry values worth taking.
  enum class State { Missing, Unreadable, Damaged, Partial, Whole };
  State state = State::Missing;
  Entries values;
  std::string text;                      // the bytes as read
  std::string why;                       // what is wrong, for the log line
  std::vector<std::string> droppedKeys;  // Partial: the entries that did not load
};

// Reads one preferences file without touching the map or the disk, so the main file and the backup
// go through the same checks.
StoredFile ReadStored(const std::string& path) {
  StoredFile out;
  if (!Files::ReadFile(path, out.text, Files::MaxPrefsBytes, &out.why)) {
    // Depends on the exact wording Files::ReadFile gives for an absent file; any other text counts
    // as Unreadable, which makes Load move the file aside.
    out.state = out.why == "no such file" ? StoredFile::State::Missing : StoredFile::State::Unreadable;
    return out;
  }
  // Assumed until the entries prove otherwise, so the early returns below need only fill in the
  // reason.
  out.state = StoredFile::State::Damaged;
  nlohmann::json doc;
  if (!JsonRead::Parse(out.text, path, doc, out.why)) return out;
  if (!doc.is_object()) {
    out.why = "not a JSON object";
    return out;
  }
  std::string firstDropped;
  for (auto& [key, entry] : doc.items()) {
    std::string bad;
    int i = 0;
    float f = 0;
    // An entry carries its type with it, as in "Volume": {"int": 3}; exactly one member is
    // allowed, which is why begin() below is enough.
    if (!entry.is_object() || entry.size() != 1) {
      bad = "'" + key + "' is not {type: value}";
    } else if (key.empty() || key.size() > Prefs::MaxKeyBytes) {
      bad = "a key of " + std::to_string(key.size()) + " bytes";
    } else {
      const std::string type = entry.begin().key();
      const auto& v = entry.begin().value();
      if (type == "int" && JsonRead::ToInt(v, i))
        out.values[key] = i;
      else if (type == "float" && JsonRead::ToFloat(v, f))
        out.values[key] = f;
      else if (type == "string" && v.is_string() && v.get_ref<const std::string&>().size() <= Prefs::MaxStringBytes)
        out.values[key] = v.get<std::string>();
      else
        bad = "'" + key + "' has a bad " + type + " value " +
              v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40);
    }
    if (bad.empty()) continue;
    // Only the first reason is kept for the log, while the keys are all collected so that Load can
    // look each one up in the backup.
    if (firstDropped.empty()) firstDropped = bad;
    out.droppedKeys.push_back(key);
  }
  if (out.droppedKeys.empty()) {
    // An empty object also ends here: a file with no entries is valid and does not bring the
    // backup into play.
    out.state = StoredFile::State::Whole;
  } else if (out.values.empty()) {
    // Not one entry survived, so the state stays Damaged and Load falls back to the backup as a
    // whole.
    out.why = "entry " + firstDropped;
  } else {
    out.state = StoredFile::State::Partial;
    out.why = firstDropped + (out.droppedKeys.size() > 1 ? ", ..." : "");
  }
  return out;
}
}  // namespace

std::map<std::string, Prefs::Value>& Prefs::Values() {
  static std::map<std::string, Value> values;
  return values;
}

void Prefs::SetInt(const std::string& key, int value) {
  if (!AcceptKey(key)) return;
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
  // Types are not converted: a key stored as a float or string gives the fallback here, and the
  // other getters are as strict.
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
// Erasing a key that is not there leaves the dirty flag as it was, so it causes no write.
void Prefs::DeleteKey(const std::string& key) { g_dirty |= Values().erase(key) != 0; }
void Prefs::DeleteAll() {
  Values().clear();
  g_dirty = true;
}

std::string Prefs::FilePath() { return Files::Join(g_dir, FileName); }
std::string Prefs::BackupPath() { return Files::Join(g_dir, BackupName); }

// Reads the backup from disk on each call and leaves the loaded values alone; `out` is written
// only when true is returned.
bool Prefs::ReadBackupString(const std::string& key, std::string& out) {
  if (g_dir.empty()) return false;
  StoredFile backup = ReadStored(BackupPath());
  if (backup.state != StoredFile::State::Whole && backup.state != StoredFile::State::Partial) return false;
  auto it = backup.values.find(key);
  if (it == backup.values.end() || !std::holds_alternative<std::string>(it->second)) return false;
  out = std::get<std::string>(it->second);
  return true;
}

void Prefs::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }

bool Prefs::IsReadOnly() { return g_readOnly; }

namespace {
PrefsWriter& Writer() {
  static PrefsWriter writer;
  return writer;
}

// Takes the newest finished write's result: a failure makes the values
// dirty again (retried after the back-off), logged once until a save works.
void CollectWrite() {
  std::optional<PrefsWriter::Result> result = Writer().TakeResult();
  if (!result) return;
  if (result->ok) {
    if (g_failures > 0) Log::Info("Prefs: saved ", Prefs::FilePath(), " after ", g_failures, " failed attempts");
    g_failures = 0;
    g_skip = 0;
    return;
  }
  if (g_failures == 0) Log::Error("Prefs: ", result->error, "; retrying with back-off");
  ++g_failures;
  // The skip doubles with each failure: 2 calls after the first, 32 after the fifth, 512 after the
  // ninth, then 600. Capping the exponent at 10 keeps the shift in range however long the failures
  // go on.
  g_skip = std::min(MaxSkip, 1 << std::min(g_failures, 10));
  g_dirty = true;
}

}  // namespace

// Returns true once the text is with the writer, which does not yet mean it is on disk. Text over
// the size limit counts as a failed save and backs off the same way, with the dirty flag left as
// it was.
bool Prefs::HandOff() {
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
  std::string text = doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (text.size() > Files::MaxPrefsBytes) {
    if (g_failures == 0)
      Log::Error("Prefs: ", text.size(), " bytes of preferences (at most ", Files::MaxPrefsBytes, "); not saved");
    ++g_failures;
    g_skip = std::min(MaxSkip, 1 << std::min(g_failures, 10));
    return false;
  }
  Files::MakeDirs(g_dir);
  // The text is a snapshot, so the flag is cleared here: a setter called while the write runs
  // raises it again and gets a write of its own.
  g_dirty = false;
  Writer().Submit(FilePath(), BackupPath(), std::move(text));
  return true;
}

// Writes at once and waits, even when nothing changed or a back-off is running.
bool Prefs::Save() {
  if (g_dir.empty() || g_readOnly) return false;
  // Takes an earlier write's result first, so that the second CollectWrite reports on this one.
  CollectWrite();
  if (!HandOff()) return false;
  Writer().Wait();
  CollectWrite();
  return !g_dirty;
}

void Prefs::WaitForWrites() {
  Writer().Wait();
  CollectWrite();
}

void Prefs::Load(const std::string& dir) {
  // A write still on its way belongs to the folder loaded before.
  Writer().Wait();
  // The result is dropped on purpose: a failure in the old folder would otherwise mark the new
  // folder's values dirty and start a back-off for them.
  Writer().TakeResult();
  g_dir = dir;
  Values().clear();
  g_dirty = false;
  g_failures = 0;
  g_skip = 0;
  if (!g_readOnly) Files::RemoveStaleTemporaries(dir, {FileName, BackupName});
  const std::string path = FilePath();
  StoredFile file = ReadStored(path);
  if (file.state == StoredFile::State::Whole) {
    Values() = std::move(file.values);
    return;
  }
  const std::string backupPath = Files::Join(g_dir, BackupName);
  StoredFile backup = ReadStored(backupPath);
  // No file but a copy: a launch that died between moving a damaged file
  // aside and saving again.
  if (file.state == StoredFile::State::Missing && backup.state == StoredFile::State::Missing) return;
  const bool backupUsable = backup.state == StoredFile::State::Whole || backup.state == StoredFile::State::Partial;

  if (file.state == StoredFile::State::Partial) {
    // The good entries stay; a dropped one comes back from the last save
    // when that has it. The file as it was is kept beside for a look.
    Values() = std::move(file.values);
    size_t restored = 0;
    for (const std::string& key : file.droppedKeys) {
      auto it = backup.values.find(key);
      // A key that the backup lacks as well stays lost.
      if (it == backup.values.end()) continue;
      Values()[key] = it->second;
      ++restored;
    }
    std::string aside = g_readOnly ? std::string() : FreeAsideName(path);
    bool kept = !aside.empty() && Files::WriteFileAtomic(aside, file.text);
    Log::Error("stored preferences ", path, ": dropped ", file.droppedKeys.size(), " bad entr",
               file.droppedKeys.size() == 1 ? "y" : "ies", " (", file.why, ")",
               restored ? "; " + std::to_string(restored) + " taken from " + backupPath : std::string(),
               g_readOnly ? "; left as it is" : "; the file as it was is kept as " + (kept ? aside : std::string("?")));
    // Rewrites the file only when its original bytes were stored beside it; otherwise this would
    // destroy the sole record of the dropped entries.
    if (kept) Save();
    return;
  }

  // Missing, unreadable or damaged as a whole: keep it for a look, then the last save.
  std::string what, where;
  if (file.state == StoredFile::State::Missing) {
    what = " are missing";
  } else {
    what = (file.state == StoredFile::State::Unreadable ? " cannot be read (" : " are damaged (") + file.why + ")";
    // The file is moved, not copied, so its path is free for the save that follows a usable
    // backup.
    std::string aside = g_readOnly ? std::string() : Files::MoveAside(path);
    where = g_readOnly ? "; left as they are" : "; kept as " + (aside.empty() ? std::string("?") : aside);
  }
  if (backupUsable) {
    Values() = std::move(backup.values);
    // A partly bad copy is kept as it was too, since the save below rewrites it.
    std::string backupAside;
    if (backup.state == StoredFile::State::Partial && !g_readOnly) backupAside = Files::MoveAside(backupPath);
    Log::Error("stored preferences ", path, what, where, "; loaded the last saved copy ", backupPath,
               backup.state == StoredFile::State::Partial
                   ? " without its " + std::to_string(backup.droppedKeys.size()) + " bad entries (kept as " +
                         (backupAside.empty() ? std::string("?") : backupAside) + ")"
                   : std::string());
    // Dirty, so that a failing save is retried: the file's place is empty now.
    g_dirty = true;
    if (!g_readOnly) Save();
    return;
  }
  std::string backupNote;
  if (backup.state != StoredFile::State::Missing) {
    std::string backupAside = g_readOnly ? std::string() : Files::MoveAside(backupPath);
    backupNote = "; its copy " + backupPath + " is unusable too (" + backup.why + ")" +
                 (g_readOnly ? std::string() : ", kept as " + (backupAside.empty() ? std::string("?") : backupAside));
  }
  // The map stays empty and not dirty, so no new file appears until a value is set or deleted.
  Log::Error("stored preferences ", path, what, where, backupNote, "; starting with none");
}

int Prefs::failedSaves() { return g_failures; }

// Meant to be called again and again: one call hands the text over and a later one collects the
// result. True means that nothing is dirty and no write is still under way.
bool Prefs::SaveIfChanged(bool now) {
  if (g_dir.empty() || g_readOnly) return !g_dirty;
  CollectWrite();
  if (!g_dirty) {
    // A clean flag can still hide a running write; waiting for it may bring back a failure, which
    // the return below then reports.
    if (now) WaitForWrites();
    return !g_dirty && !Writer().Busy();
  }
  // Each call here uses up one skip of the back-off; `now` ignores the back-off and tries at once.
  if (g_skip > 0 && !now) {
    --g_skip;
    return false;
  }
  if (!HandOff()) return false;
  if (now) WaitForWrites();
  return !g_dirty && !Writer().Busy();
}

bool Prefs::Describe(const std::string& key, std::string& out) {
  auto it = Values().find(key);
  if (it == Values().end()) return false;
  // A float is shown as the double it widens to, so 0.5f reads 0.5 but 0.1f reads
  // 0.10000000149011612.
  if (auto* i = std::get_if<int>(&it->second))
    out = std::to_string(*i);
  else if (auto* f = std::get_if<float>(&it->second))
    out = nlohmann::json(*f).dump();
  else
    out = std::get<std::string>(it->second);
  return true;
}
