#pragma once

#include <map>
#include <string>
#include <variant>

// Stored preferences: typed values by key, kept in "prefs.json" in the data
// folder. Changes stay in memory until Save(), which writes atomically; the
// engine also saves at shutdown. A damaged file is moved aside (logged) and
// the game starts with no preferences rather than failing.
class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
  static bool SaveIfChanged();

  // Engine: loads from `dir` (replacing what is in memory).
  static void Load(const std::string& dir);
  // For read-only queries (--print-pref): Load leaves a damaged file where
  // it is and Save writes nothing.
  static void SetReadOnly(bool readOnly);
  // "prefs.json" in the loaded folder.
  static std::string FilePath();
  // The stored value as text, for --print-pref; false when absent.
  static bool Describe(const std::string& key, std::string& out);

 private:
  using Value = std::variant<int, float, std::string>;
  static std::map<std::string, Value>& Values();
};
