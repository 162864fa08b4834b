#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Text assembly. Str appends its parts; FormatStr fills numbered
// placeholders ("{0} of {1}", "{0:n0}" for a grouped whole number).
class SB {
 public:
  template <class... Parts>
  static std::string Str(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
  }
  template <class... Parts>
  static std::string FormatStr(std::string_view fmt, const Parts&... parts) {
    std::vector<std::string> args{ToText(parts)...};
    return Format(fmt, args);
  }
  // Composite formatting over ready texts; "{{" and "}}" are literal braces,
  // a placeholder with no matching argument stays as written.
  static std::string Format(std::string_view fmt, const std::vector<std::string>& args);

 private:
  template <class P>
  static std::string ToText(const P& p) {
    std::ostringstream s;
    s << p;
    return s.str();
  }
};
