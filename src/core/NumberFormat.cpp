#include "core/NumberFormat.h"

#include "platform/Device.h"

namespace {
// Group separator and sizes of the "n0" format for the cultures the game
// ships in. Indian English and Hindi group by 3 then 2 (12,34,567).
struct Grouping {
  const char* separator;
  bool indian;
};

Grouping GroupingFor(std::string_view culture) {
  std::string_view lang = culture.substr(0, culture.find('-'));
  if (lang == "de" || lang == "it" || lang == "es" || lang == "tr" || lang == "pt" || lang == "id" || lang == "nl")
    return {".", false};
  if (lang == "fr") return {"\u202F", false};
  if (lang == "ru" || lang == "uk" || lang == "pl" || lang == "cs") return {"\u00A0", false};
  if (lang == "hi" || culture == "en-IN") return {",", true};
  return {",", false};
}
}  // namespace

std::string NumberFormat::CommaText(long long number) { return CommaText(number, Device::CultureName()); }

std::string NumberFormat::CommaText(long long number, std::string_view cultureName) {
  Grouping g = GroupingFor(cultureName);
  bool negative = number < 0;
  unsigned long long v =
      negative ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  std::string digits = std::to_string(v);
  std::string out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[size_t(i)];
    int left = n - 1 - i;  // digits still to come
    if (left == 0) continue;
    bool boundary = g.indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
    if (boundary) out += g.separator;
  }
  return negative ? "-" + out : out;
}
