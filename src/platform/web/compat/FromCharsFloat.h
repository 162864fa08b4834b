// Floating-point std::from_chars for the browser build, whose C++ library
// has only the integer forms. Same contract for what the game parses
// (decimal, optional exponent, "inf"/"nan" read as the standard reads them):
// strtod on a bounded, NUL-terminated copy, in the "C" locale the browser
// build always runs in.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace std {
namespace web_compat {
template <class T>
from_chars_result ParseFloat(const char* first, const char* last, T& value, chars_format fmt) {
  // from_chars takes no leading whitespace or '+', which strtod would.
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  const string copy(first, last);
  // Hex floats only when asked for (strtod reads "0x" in any mode).
  if (fmt != chars_format::hex) {
    size_t i = copy[0] == '-' ? 1 : 0;
    if (copy.size() > i + 1 && copy[i] == '0' && (copy[i + 1] == 'x' || copy[i + 1] == 'X')) {
      value = T(copy[0] == '-' ? -0.0 : 0.0);
      return {first + i + 1, errc{}};
    }
  }
  errno = 0;
  char* end = nullptr;
  const long double v = strtold(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  if (errno == ERANGE || (isfinite(v) && fabsl(v) > 0 && (fabsl(v) > numeric_limits<T>::max())))
    return {stop, errc::result_out_of_range};
  value = T(v);
  return {stop, errc{}};
}
}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return web_compat::ParseFloat(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return web_compat::ParseFloat(first, last, value, fmt);
}
}  // namespace std
#endif
