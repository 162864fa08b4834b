/*
 * Turns table cells into numbers with from_chars, which ignores the locale. Both conversions trim
 * the cell, take off one plus sign and then require the number to use up all remaining text. The
 * output is written only on success, so a failed call leaves the caller's value as it was.
 */
#include "data/CellConverter.h"

#include <charconv>
#include <cmath>

namespace {

constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars accepts a leading '-' but not '+'; take one '+' here.
bool StripPlus(std::string_view& s) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // Without this, "+-5" would pass as -5 once the plus is gone.
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  }
  return true;
}

}  // namespace

bool CellConverter::ToInt(std::string_view cell, int32_t& out) {
  // Tested before trimming: an empty cell is 0, but one holding only spaces fails.
  if (cell.empty()) {
    out = 0;
    return true;
  }
  std::string_view s = Trim(cell);
  if (s.empty() || !StripPlus(s)) return false;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // A partial parse is a failure: "12.5" stops at the point and "12a" at the letter.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = value;
  return true;
}

bool CellConverter::ToFloat(std::string_view cell, float& out) {
  if (cell.empty()) {
    out = 0.0f;
    return true;
  }
  std::string_view s = Trim(cell);
  if (s.empty() || !StripPlus(s)) return false;
  // from_chars would also take "inf" and "nan"; a balance figure must be a number.
  for (char c : s) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return false;
  }
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}
