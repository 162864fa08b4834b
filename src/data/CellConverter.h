#pragma once

#include <cstdint>
#include <string_view>

// Cell text to typed field, in one fixed format on every device: an optional
// sign, decimal digits, a decimal point for floats (no group separators),
// surrounding white space allowed. An empty cell gives 0.
class CellConverter {
 public:
  // Signed 32-bit decimal integer; false for fractions, letters, overflow.
  static bool ToInt(std::string_view cell, int32_t& out);
  // Finite 32-bit float, with optional exponent; false for letters, infinities, NaN, overflow.
  static bool ToFloat(std::string_view cell, float& out);
};
