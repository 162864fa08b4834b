#pragma once

#include <string>
#include <string_view>

// Whole numbers in the "n0" form of a culture: digits with the culture's
// group separators and no decimals. Here, below the game's utilities, so
// that text formatting (SB) needs nothing else.
class NumberFormat {
 public:
  // In the device's current culture.
  static std::string CommaText(long long number);
  static std::string CommaText(long long number, std::string_view cultureName);
};
