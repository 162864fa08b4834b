#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {
std::string g_dir;
bool g_dirty = false;
bool g_readOnly = false;
}  // namespace

std::map<std::string, Prefs::Value>& Prefs::Values() {
  static std::map<std::string, Value> values;
  return values;
}

void Prefs::SetInt(const std::string& key, int value) { Values()[key] = value; g_dirty = true; }
void Prefs::SetFloat(const std::string& key, float value) { Values()[key] = value; g_dirty = true; }
void Prefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; g_dirty = true; }

int Prefs::GetInt(const std::string& key, int fallback) {
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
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
void Prefs::DeleteKey(const std::string& key) { g_dirty |= Values().erase(key) != 0; }
void Prefs::DeleteAll() { Values().clear(); g_dirty = true; }

std::string Prefs::FilePath() { return Files::Join(g_dir, "prefs.json"); }

void Prefs::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }

bool Prefs::Save() {
  if (g_dir.empty() || g_readOnly) return false;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : Values()) {
    if (auto* i = std::get_if<int>(&value)) doc[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"float", *f}};
    else doc[key] = {{"string", std::get<std::string>(value)}};
  }
  Files::MakeDirs(g_dir);
  if (!Files::WriteFileAtomic(FilePath(), doc.dump(1))) return false;
  g_dirty = false;
  return true;
}

void Prefs::Load(const std::string& dir) {
  g_dir = dir;
  Values().clear();
  g_dirty = false;
  std::string text;
  std::string path = FilePath();
  if (!Files::ReadFile(path, text)) return;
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
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  for (auto& [key, entry] : doc.items()) {
    if (!entry.is_object() || entry.size() != 1) return fail("entry '" + key + "' is not {type: value}");
    auto first = entry.begin();
    const std::string type = first.key();
    const auto& v = first.value();
    if (type == "int" && v.is_number_integer()) Values()[key] = v.get<int>();
    else if (type == "float" && v.is_number()) Values()[key] = v.get<float>();
    else if (type == "string" && v.is_string()) Values()[key] = v.get<std::string>();
    else return fail("entry '" + key + "' has a bad type or value");
  }
}

bool Prefs::SaveIfChanged() { return g_dirty ? Save() : true; }

bool Prefs::Describe(const std::string& key, std::string& out) {
  auto it = Values().find(key);
  if (it == Values().end()) return false;
  if (auto* i = std::get_if<int>(&it->second)) out = std::to_string(*i);
  else if (auto* f = std::get_if<float>(&it->second)) out = nlohmann::json(*f).dump();
  else out = std::get<std::string>(it->second);
  return true;
}
