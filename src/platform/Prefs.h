#pragma once

#include <map>
#include <string>
#include <variant>

// Stored preferences: typed values by key, kept in "prefs.json" in the data
// folder. Changes stay in memory until a save serialises them (on the
// calling thread) and hands the text to a writer thread, which writes it
// atomically and then the same into "prefs.json.bak", the last good
// generation; saves land in order and the last one wins. The engine hands
// off at the end of every frame that changed something (never waiting for
// the disk) and waits for the write at focus loss and shutdown. A file that cannot be read or parsed is
// moved aside ("prefs.json.damaged-N") and the copy is loaded instead (also
// when the file is missing beside a copy), in one logged line; only when the
// copy is unusable too (also moved aside) does the game start with no
// preferences. A bad entry in a good file is dropped alone and taken from the
// copy when that has it (the file as it was kept aside). Load removes the
// temp files that killed saves left. A failing save is logged once and
// retried with back-off by SaveIfChanged.
class Prefs {
 public:
  // Set refuses (logged) a NaN or infinite float, text that is not UTF-8 or
  // longer than MaxStringBytes, and an empty or over-long key: the stored
  // file must always load again.
  static constexpr size_t MaxKeyBytes = 256;
  static constexpr size_t MaxStringBytes = size_t(1) << 20;

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Saves and waits until the file is written: true when it is.
  static bool Save();
  // Hands pending changes to the writer without waiting (with `now`, focus
  // loss or quit: waits for the write). True when everything is known to
  // be on disk; false while a write is on its way, failed, or backed off:
  // after a failed write, calls within the back-off hand nothing off unless
  // `now` asks for a try anyway.
  static bool SaveIfChanged(bool now = false);
  // Blocks until every handed-off write has finished, and takes its result.
  static void WaitForWrites();
  // Failed save attempts since the last one that succeeded.
  static int failedSaves();

  // Engine: loads from `dir` (replacing what is in memory).
  static void Load(const std::string& dir);
  // For read-only queries (--print-pref): Load reads the copy of a damaged
  // file but moves, removes and writes nothing, and Save writes nothing.
  static void SetReadOnly(bool readOnly);
  static bool IsReadOnly();
  // "prefs.json" in the loaded folder.
  static std::string FilePath();
  // "prefs.json.bak" in the loaded folder: the last good generation.
  static std::string BackupPath();
  // The text stored under `key` in the last good generation on disk (read
  // now, not the values in memory); false when the copy or the key is
  // missing or unreadable, or the value is not a text.
  static bool ReadBackupString(const std::string& key, std::string& out);
  // The stored value as text, for --print-pref; false when absent.
  static bool Describe(const std::string& key, std::string& out);

 private:
  using Value = std::variant<int, float, std::string>;
  static std::map<std::string, Value>& Values();
  // Serialises every value and hands the text to the writer; false (values
  // stay dirty, back-off started) when it is too large to store.
  static bool HandOff();
};
