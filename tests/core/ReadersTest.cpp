// The shared readers of outside bytes: files read whole within a cap, JSON
// parsed with a nesting bound and errors that give line and column.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/JsonRead.h"

namespace {

namespace fs = std::filesystem;

// The process id in the directory name keeps test processes running side by side apart. Clearing
// the path before creating it drops whatever an earlier run with the same id left behind.
struct TempDir {
  std::string path;
  explicit TempDir(const std::string& name)
      : path((fs::temp_directory_path() / ("game-readers-" + name + "-" + std::to_string(::getpid()))).string()) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(FilesReadFileTest, ReadsRegularFilesWithinTheCapOnly) {
  TempDir dir("readfile");
  // The stream is a temporary, so it is flushed and closed at the end of its own statement and the
  // ten bytes are on disk before the first read.
  const std::string file = dir.path + "/a.txt";
  { std::ofstream(file) << "0123456789"; }
  const std::string fifo = dir.path + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9. /dev/zero has no end,
  // so it has to be refused by its file type rather than by reading until the data stops.
  const struct {
    std::string path;
    size_t cap;
    bool ok;
    const char* why;
  } cases[] = {
      {file, 10, true, ""},
      {file, 9, false, "larger than 9 bytes"},
      {dir.path, 100, false, "not a regular file"},
      {fifo, 100, false, "not a regular file"},  // opening must not wait for a writer
      {"/dev/zero", 100, false, "not a regular file"},
      {dir.path + "/none", 100, false, "no such file"},
  };
  for (const auto& c : cases) {
    // Starting from "old" shows that a refused read leaves the caller's string alone, while why
    // must stay empty on success.
    std::string out = "old", why;
    EXPECT_EQ(Files::ReadFile(c.path, out, c.cap, &why), c.ok) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
    EXPECT_EQ(out, c.ok ? "0123456789" : "old") << c.path;
  }
}

TEST(JsonReadTest, ParseErrorsNameLineAndColumnAndDepthIsBounded) {
  // Columns count from 1. In {"a": 1,} the brace after the stray comma is the ninth character, and
  // in the run of 65 brackets the 65th is the first one too deep. The tru case leaves its column
  // open, because the expected text stops before the number.
  const struct {
    std::string text;
    const char* error;  // "" = parses
  } cases[] = {
      {"{\"a\": [1, 2]}", ""},
      {"{\n  \"a\": tru\n}", "f.json: not valid JSON at line 2, column "},
      {"{\"a\": 1,}", "f.json: not valid JSON at line 1, column 9: "},
      {std::string(64, '[') + std::string(64, ']'), ""},
      {std::string(65, '[') + std::string(65, ']'),
       "f.json: not valid JSON at line 1, column 65: nested deeper than 64"},
      {"\"[[[[" + std::string(100, '[') + "\"", ""},  // brackets inside a text do not nest
      {std::string(200000, '{'), "nested deeper than 64"},
  };
  for (const auto& c : cases) {
    nlohmann::json j;
    std::string error;
    // An empty expected error means the text must parse. The search below then holds by itself,
    // since an empty string is found in any string.
    EXPECT_EQ(JsonRead::Parse(c.text, "f.json", j, error), *c.error == 0) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(JsonReadTest, GettersRefuseWrongTypesAndValuesOutOfRange) {
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 3000000000 is
  // above the 32-bit int limit of 2147483647.
  const nlohmann::json j = nlohmann::json::parse(R"({"f": 1e39, "i": 3000000000, "t": 5, "l": [1, 2, 3], "ok": 2.5})");
  std::string error;
  float f = 7;
  int i = 7;
  std::string t = "x";
  // The fourth argument is where the object sits in the document. It is joined to the key with a
  // dot, giving a.f, while an empty one gives the bare key, as in "t: expected a text".
  EXPECT_FALSE(JsonRead::Float(j, "f", f, "a", error));
  EXPECT_EQ(error, "a.f: expected a finite number");
  EXPECT_FALSE(JsonRead::Int(j, "i", i, "a", error));
  EXPECT_FALSE(JsonRead::Text(j, "t", t, "", error));
  EXPECT_EQ(error, "t: expected a text");
  EXPECT_EQ(JsonRead::List(j, "l", "", error, 2), nullptr);
  EXPECT_EQ(error, "l: more than 2 entries");
  // A missing key counts as success and keeps the caller's value, so defaults can be set before
  // the call.
  EXPECT_TRUE(JsonRead::Float(j, "missing", f, "", error));
  EXPECT_EQ(f, 7);
  EXPECT_TRUE(JsonRead::Float(j, "ok", f, "", error));
  EXPECT_EQ(f, 2.5f);
  // The refused 3000000000 must not have been written in a cut-off form.
  EXPECT_EQ(i, 7);
}

}  // namespace
