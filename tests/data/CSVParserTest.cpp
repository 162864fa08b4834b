#include "data/CSVParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

struct DialectCase {
  const char* name;
  std::string input;
  Records expected;
};

const DialectCase kCases[] = {
    {"plain", "a,b,c", {{"a", "b", "c"}}},
    {"byte order mark skipped", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}},
    {"only the first mark is skipped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {{"\xEF\xBB\xBF" "a"}}},
    {"leading blanks dropped, trailing kept", "a, b ,c", {{"a", "b ", "c"}}},
    {"trailing comma gives an empty cell", "a,b,", {{"a", "b", ""}}},
    {"commas only", ",,", {{"", "", ""}}},
    {"single comma", ",", {{"", ""}}},
    {"blank lines and white-space lines skipped", "a\n\n   \n\t\r\nb\n", {{"a"}, {"b"}}},
    {"quoted comma", "\"x,y\",z", {{"x,y", "z"}}},
    {"doubled quote inside quotes", "\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
    {"quoted line end CR LF kept", "\"a\r\nb\",c\r\nd", {{"a\r\nb", "c"}, {"d"}}},
    {"quoted line end LF kept", "\"a\nb\",c\nd", {{"a\nb", "c"}, {"d"}}},
    {"last line without line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
    {"CR LF line ends", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
    {"lone CR inside a cell is text", "a\rb,c", {{"a\rb", "c"}}},
    {"lone CR at cell start is white space", "\ra,b", {{"a", "b"}}},
    {"text after closing quote joins the cell", "\"ab\"cd,e", {{"abcd", "e"}}},
    {"empty quoted cell then text restarts the cell", "\"\"abc,d", {{"abc", "d"}}},
    {"empty quoted cell then blank is dropped", "\"\" abc", {{"abc"}}},
    {"quote in mid cell is ordinary", "ab\"c,d", {{"ab\"c", "d"}}},
    {"unclosed quote runs to the end", "a,\"b,c\nd", {{"a", "b,c\nd"}}},
    {"quoted leading blank kept", "\" a\",b", {{" a", "b"}}},
    {"no-break space U+00A0 dropped at start", "\xC2\xA0" "a,\xC2\xA0" "b", {{"a", "b"}}},
    {"next line U+0085 dropped at start", "\xC2\x85" "a", {{"a"}}},
    {"ideographic space U+3000 dropped at start", "\xE3\x80\x80" "x", {{"x"}}},
    {"em space, line and paragraph separators dropped", "\xE2\x80\x83\xE2\x80\xA8\xE2\x80\xA9" "x", {{"x"}}},
    {"ogham, narrow no-break, math space dropped", "\xE1\x9A\x80\xE2\x80\xAF\xE2\x81\x9F" "x", {{"x"}}},
    {"zero-width space U+200B is not white space", "\xE2\x80\x8B" "x", {{"\xE2\x80\x8B" "x"}}},
    {"white space inside a cell kept", "a b\xC2\xA0" "c", {{"a b\xC2\xA0" "c"}}},
    {"Korean and Hindi cells", "\xED\x95\x9C,\xE0\xA4\xB9\xE0\xA4\xBF", {{"\xED\x95\x9C", "\xE0\xA4\xB9\xE0\xA4\xBF"}}},
    {"empty text", "", {}},
    {"quotes only line gives no record", "\"\"\na", {{"a"}}},
    {"line of blanks then comma", "  ,a", {{"", "a"}}},
};

class CSVDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(CSVDialect, Parses) {
  const DialectCase& c = GetParam();
  EXPECT_EQ(CSVParser::ParseAll(c.input), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CSVDialect, testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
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
