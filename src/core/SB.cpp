/*
 * Expands numbered placeholders in one left-to-right pass, so braces inside an inserted argument
 * are never expanded again. Arguments arrive as finished text, so a grouped number is parsed back
 * to an integer before NumberFormat adds separators.
 */
#include "core/SB.h"

#include <charconv>

#include "core/NumberFormat.h"

std::string SB::Format(std::string_view fmt, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    size_t close = fmt.find('}', i);
    // An unclosed brace ends the pass: the rest of the text is copied as it stands.
    if (close == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    std::string_view inner = fmt.substr(i + 1, close - i - 1);
    std::string_view format;
    if (size_t colon = inner.find(':'); colon != std::string_view::npos) {
      format = inner.substr(colon + 1);
      inner = inner.substr(0, colon);
    }
    // An alignment part is ignored: "{0,5}" gives the same text as "{0}".
    if (size_t comma = inner.find(','); comma != std::string_view::npos) inner = inner.substr(0, comma);
    size_t index = 0;
    auto [p, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
    // The index must be digits only and in range, so "{}" and "{x}" keep their braces.
    if (ec != std::errc() || p != inner.data() + inner.size() || index >= args.size()) {
      out.append(fmt.substr(i, close - i + 1));
    } else if (format == "n0" || format == "N0") {
      long long v = 0;
      const std::string& a = args[index];
      auto [q, ec2] = std::from_chars(a.data(), a.data() + a.size(), v);
      // Text that is not entirely a whole number, such as "12.5", goes in unchanged.
      out += (ec2 == std::errc() && q == a.data() + a.size()) ? NumberFormat::CommaText(v) : a;
    } else {
      out += args[index];
    }
    i = close;
  }
  return out;
}
