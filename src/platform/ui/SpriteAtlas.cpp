#include "platform/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

const SpriteAtlas* SpriteAtlas::Load(std::string_view path) {
  static std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
  std::string key(path);
  std::string file = "Resources/" + key + ".atlas";
  std::string bytes;
  if (!Files::ReadFile(Files::Join(Files::PackageDir(), file), bytes, Files::MaxContentBytes)) {
    Log::Once("atlas:" + key, file, ": no such sprite atlas");
    return nullptr;
  }
  auto j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
    Log::Once("atlas:" + key, file, ": expected an object with \"sprites\"");
    return nullptr;
  }
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->m_path = key;
  std::string sheet = j.value("sheet", std::string());
  for (const auto& [name, v] : j["sprites"].items()) {
    Entry e;
    if (v.is_string()) {
      e.art = v.get<std::string>();
    } else if (v.is_array() && v.size() == 4 && !sheet.empty()) {
      e.art = sheet;
      e.hasRect = true;
      e.rect = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else {
      Log::Once("atlas:" + key, file, ": sprites.", name, ": expected a picture path or [x, y, w, h] of the sheet");
      return nullptr;
    }
    atlas->m_entries[name] = e;
  }
  return (loaded[key] = std::move(atlas)).get();
}

const SpriteAtlas::Entry* SpriteAtlas::Get(std::string_view name) const {
  auto it = m_entries.find(name);
  return it == m_entries.end() ? nullptr : &it->second;
}

bool SpriteAtlas::Resolve(std::string_view sprite, Entry& out) {
  size_t hash = sprite.find('#');
  if (hash == std::string_view::npos) {
    out = {std::string(sprite), false, {}};
    return !sprite.empty();
  }
  const SpriteAtlas* atlas = Load(sprite.substr(0, hash));
  const Entry* e = atlas ? atlas->Get(sprite.substr(hash + 1)) : nullptr;
  if (!e) return false;
  out = *e;
  return true;
}
