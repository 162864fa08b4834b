/*
 * Turns atlas text into a map from sprite names to pictures and answers "atlas#name" lookups from
 * it. Resolve splits the name, Load finds the atlas in a process-wide cache or reads and parses
 * its file, and Get finds the entry. Failed loads are cached as well, so a file that was missing
 * once is not tried again.
 */
#include "platform/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/JsonRead.h"
#include "platform/Log.h"

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, const std::string& file, std::string& error) {
  namespace JR = JsonRead;
  nlohmann::json j;
  if (!JR::Parse(text, file, j, error)) return nullptr;
  std::string e, sheet;
  const nlohmann::json* sprites =
      j.is_object() && j.contains("sprites") ? JR::Object(j, "sprites", "", e, MaxSprites) : nullptr;
  if (!sprites) {
    error = file + ": " + (e.empty() ? "expected an object with \"sprites\"" : e);
    return nullptr;
  }
  if (!JR::Text(j, "sheet", sheet, "", e)) return error = file + ": " + e, nullptr;
  auto atlas = std::make_unique<SpriteAtlas>();
  for (const auto& [name, v] : sprites->items()) {
    Entry entry;
    float r[4] = {0, 0, 0, 0};
    // A rectangle needs a named sheet to be cut from. The loop below stops at the first element
    // that does not convert, which sends the sprite to the error branch.
    bool rect = v.is_array() && v.size() == 4 && !sheet.empty();
    for (size_t i = 0; rect && i < 4; ++i) rect = JR::ToFloat(v[i], r[i]);
    if (v.is_string() && !v.get_ref<const std::string&>().empty()) {
      entry.art = v.get<std::string>();
    } else if (rect) {
      entry.art = sheet;
      entry.hasRect = true;
      entry.rect = {r[0], r[1], r[2], r[3]};
    } else {
      // One bad sprite rejects the whole atlas; the entries gathered so far are freed with it.
      error = file + ": sprites." + name + ": expected a picture path or [x, y, w, h] of the sheet";
      return nullptr;
    }
    atlas->m_entries[name] = entry;
  }
  return atlas;
}

const SpriteAtlas* SpriteAtlas::Load(std::string_view path) {
  static std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
  std::string key(path);
  std::string file = "Resources/" + key + ".atlas";
  std::string bytes, why;
  if (!Files::ReadFile(Files::Join(Files::PackageDir(), file), bytes, Files::MaxContentBytes, &why)) {
    Log::Once("atlas:" + key, file, why == "no such file" ? ": no such sprite atlas" : ": " + why);
    // The null entry marks the failure, and the lookup at the top returns it next time without
    // touching the disk.
    loaded[key] = nullptr;
    return nullptr;
  }
  std::string error;
  auto atlas = Parse(bytes, file, error);
  if (!atlas) {
    Log::Once("atlas:" + key, error);
    loaded[key] = nullptr;
    return nullptr;
  }
  atlas->m_path = key;
  return (loaded[key] = std::move(atlas)).get();
}

const SpriteAtlas::Entry* SpriteAtlas::Get(std::string_view name) const {
  auto it = m_entries.find(name);
  return it == m_entries.end() ? nullptr : &it->second;
}

bool SpriteAtlas::Resolve(std::string_view sprite, Entry& out) {
  // The first '#' splits: "UI/Icons#hat" gives atlas "UI/Icons" and name "hat".
  size_t hash = sprite.find('#');
  if (hash == std::string_view::npos) {
    out = {std::string(sprite), false, {}};
    return !sprite.empty();
  }
  const SpriteAtlas* atlas = Load(sprite.substr(0, hash));
  const Entry* e = atlas ? atlas->Get(sprite.substr(hash + 1)) : nullptr;
  if (!e) return false;
  // Copied, so the caller's entry is independent of the cached atlas.
  out = *e;
  return true;
}
