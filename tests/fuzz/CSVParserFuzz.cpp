// libFuzzer target: the table reader and the column-driven row builder on
// arbitrary bytes. Any crash, sanitizer report or broken invariant is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/CSVParser.h"
#include "data/local_stringRow.h"
#include "data/stage_balanceRow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t bytes = 0;
  size_t lastLine = 0;
  for (const CSVRecord& record : CSVParser::Parse(text)) {
    if (record.cells.empty() || record.line < lastLine) std::abort();
    lastLine = record.line;
    for (const std::string& cell : record.cells) bytes += cell.size();
  }
  // Quotes are dropped and line ends may stay, so cells never hold more than the text.
  if (bytes > size) std::abort();

  stage_balanceList numbers;
  (void)numbers.SetRow(text);
  local_stringList strings;
  (void)strings.SetRow(text);
  return 0;
}
