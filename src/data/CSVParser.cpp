/*
 * Recognises the white space that CSVReader skips at the start of a cell, working on raw UTF-8
 * bytes, and gathers a whole text into owned rows.
 */
#include "data/CSVParser.h"

size_t CSVParser::WhiteSpaceLength(std::string_view s, size_t p) {
  // Reads past the end give 0, which matches no pattern below, so a cut-off sequence counts as
  // ordinary text.
  const auto at = [&](size_t i) -> unsigned char {
    return p + i < s.size() ? static_cast<unsigned char>(s[p + i]) : 0;
  };
  const unsigned char c = at(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;    // U+1680
  if (c == 0xE2 && at(1) == 0x80) {
    const unsigned char d = at(2);
    if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF)
      return 3;  // U+2000-200A, U+2028, U+2029, U+202F
  }
  if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;  // U+3000
  return 0;
}

std::vector<std::vector<std::string>> CSVParser::ParseAll(std::string_view content) {
  std::vector<std::vector<std::string>> out;
  // Copied because the reader reuses its cell strings for the next record.
  for (const CSVRecord& record : Parse(content)) out.emplace_back(record.cells.begin(), record.cells.end());
  return out;
}
