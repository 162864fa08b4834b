#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

// One run of text with a single colour. `hasColor` false: the style's colour.
struct RichTextRun {
  std::string text;
  Color color;
  bool hasColor = false;
  bool operator==(const RichTextRun&) const = default;
};

// Splits text with <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> tags
// (nestable) into runs. A tag that does not parse is kept as literal text.
class RichText {
 public:
  static std::vector<RichTextRun> Parse(std::string_view text);
  static std::string StripTags(std::string_view text);
};
