#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"

// A named set of sprites, described by <package>/Resources/<path>.atlas:
//
//   { "sheet": "UI/CostumeIcon/sheet",               (optional)
//     "sprites": { "hat_01": "UI/CostumeIcon/hat_01",     a picture of its own
//                  "hat_02": [0, 0, 128, 128] } }         a rectangle of the sheet (art pixels, top left)
//
// Sprites are named "<atlas path>#<name>" in templates and code.
class SpriteAtlas {
 public:
  struct Entry {
    std::string art;       // picture path without extension
    bool hasRect = false;  // a part of the sheet
    Rect rect;             // art pixels, origin top left
  };

  // Loaded once and kept; nullptr (logged once) when missing or malformed.
  static const SpriteAtlas* Load(std::string_view path);
  // Reads atlas text; nullptr with "<file>: <key path>: <problem>" in `error`.
  // At most MaxSprites sprites, rectangles of finite numbers.
  static constexpr size_t MaxSprites = 10000;
  static std::unique_ptr<SpriteAtlas> Parse(std::string_view text, const std::string& file, std::string& error);
  // Splits "atlas#name" and looks the name up; plain paths pass through.
  static bool Resolve(std::string_view sprite, Entry& out);

  const Entry* Get(std::string_view name) const;
  const std::string& path() const { return m_path; }
  size_t size() const { return m_entries.size(); }

 private:
  std::string m_path;
  std::map<std::string, Entry, std::less<>> m_entries;
};
