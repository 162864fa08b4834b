#include "core/NumberFormat.h"

#include "platform/Device.h"

namespace {
// Group separator and sizes of the "n0" format for the cultures the game
// ships in. Indian English and Hindi group by 3 then 2 (12,34,567).
struct Grouping {
  const char* separator;
  bool indian;
};

// Cultures whose "n0" separator differs from their language's usual one:
// most of Spanish-speaking America groups with ',' (1,234,567 in es-MX,
// where "1.234.567" would read as a decimal), Swiss German and Italian with
// an apostrophe, European Portuguese with a no-break space.
struct CultureGrouping {
  std::string_view culture;
  Grouping grouping;
};
constexpr CultureGrouping CultureExceptions[] = {
    {"es-MX", {",", false}},      {"es-US", {",", false}},      {"es-419", {",", false}},
    {"es-GT", {",", false}},      {"es-HN", {",", false}},      {"es-NI", {",", false}},
    {"es-PA", {",", false}},      {"es-PE", {",", false}},      {"es-PR", {",", false}},
    {"es-SV", {",", false}},      {"es-DO", {",", false}},      {"de-CH", {"\u2019", false}},
    {"it-CH", {"\u2019", false}}, {"de-LI", {"\u2019", false}}, {"pt-PT", {"\u00A0", false}},
};

Grouping GroupingFor(std::string_view culture) {
  for (const auto& c : CultureExceptions)
    if (c.culture == culture) return c.grouping;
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
