/*
 * Checks how table text is split into records and cells. The cases come from a JSON file:
 * LoadCases turns them into test parameters before any test runs, and the parser's output is
 * compared with the cells listed there. Separate tests read records one at a time to follow line
 * numbers and the end of input, and check that a leading byte order mark changes nothing.
 */
#include "data/CSVParser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

struct DialectCase {
  std::string name;
  std::string input;
  Records expected;
};

// GoogleTest finds this by argument type and shows the case's name in its output instead of the
// raw contents of the struct.
void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

// The dialect's cases live in one file that the content checker's own
// reader is tested against too, so the game and the checker read tables alike.
std::vector<DialectCase> LoadCases() {
  std::ifstream file(GAME_SOURCE_DIR "/tests/data/fixtures/dialect_cases.json");
  // With exceptions off, a missing or malformed file gives a discarded value, which is not an
  // array, so the function returns an empty list.
  const nlohmann::json cases = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  std::vector<DialectCase> out;
  if (!cases.is_array()) return out;
  for (const auto& c : cases) out.push_back({c.at("name"), c.at("input"), c.at("cells").get<Records>()});
  return out;
}

// An unreadable file would otherwise just mean no dialect cases; the minimum count makes it a
// failure.
TEST(CSVParser, DialectCasesFileIsRead) { EXPECT_GE(LoadCases().size(), 30u); }

class CSVDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(CSVDialect, Parses) {
  const DialectCase& c = GetParam();
  EXPECT_EQ(CSVParser::ParseAll(c.input), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CSVDialect, testing::ValuesIn(LoadCases()), [](const auto& info) {
  std::string n;
  // GoogleTest accepts only letters, digits and underscores in test names, and they must be
  // unique, so two case names may not differ in punctuation alone. The cast is needed because
  // isalnum is undefined for negative char values.
  for (const char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST(CSVParser, RecordsAreLazyAndCarryTheirStartLine) {
  CSVReader reader("a\n\n\"b\nc\",d\ne");
  CSVRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 1u);
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 3u);
  EXPECT_EQ(record.cells[0], "b\nc");
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.line, 5u);
  EXPECT_EQ(record.cells[0], "e");
  EXPECT_FALSE(reader.Next(record));
  EXPECT_FALSE(reader.Next(record));
}

TEST(CSVParser, MarkedFileEqualsUnmarkedFile) {
  const std::string text = "1,\"x, y\",  z \r\n2,,\n";
  EXPECT_EQ(CSVParser::ParseAll("\xEF\xBB\xBF" + text), CSVParser::ParseAll(text));
}

}  // namespace
