// Stored preferences: typed values, atomic save, damaged files kept aside.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "EngineFixture.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The result of the read is ignored; a file that cannot be read shows up in the caller's
// comparison instead.
std::string ReadAll(const std::string& path) {
  std::string s;
  Files::ReadFile(path, s, Files::MaxPrefsBytes);
  return s;
}

using PrefsTest = EngineFixture;

TEST_F(PrefsTest, RoundTripKeepsTypes) {
  Prefs::SetInt("Stage_Diff", 2);
  Prefs::SetFloat("SOUND_VOL_BGM", 0.25f);
  // Quotes, a backslash and a letter outside ASCII all have to survive the way into the file and
  // back.
  Prefs::SetString("User_Data", "{\"a\":\"é,\\n\"}");
  ASSERT_TRUE(Prefs::Save());
  // Reads the file again, so the checks below see what was stored and not just what was set.
  Prefs::Load(dataDir);
  EXPECT_EQ(Prefs::GetInt("Stage_Diff"), 2);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM"), 0.25f);
  EXPECT_EQ(Prefs::GetString("User_Data"), "{\"a\":\"é,\\n\"}");
  // A value read as another type gives the fallback.
  EXPECT_EQ(Prefs::GetInt("SOUND_VOL_BGM", -1), -1);
  Prefs::DeleteKey("Stage_Diff");
  EXPECT_FALSE(Prefs::HasKey("Stage_Diff"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("User_Data"));
}

TEST_F(PrefsTest, SaveReplacesTheFileWholeAndLeavesNoTempFile) {
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  // The first content is kept to show that the second save really replaced it.
  std::string before = ReadAll(Prefs::FilePath());
  Prefs::SetInt("k", 2);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_NE(ReadAll(Prefs::FilePath()), before);
  EXPECT_FALSE(fs::exists(Prefs::FilePath() + ".tmp"));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheGameStartsClean) {
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {{"truncated", "{\"User_Data\": {\"string\": \"progr"},
               {"wrong shape", "[1, 2, 3]"},
               {"bad type", "{\"Language\": {\"int\": \"en\"}}"}};
  // The three texts fail at different depths: JSON cut short, valid JSON that is not an object,
  // and an entry whose value does not fit its type.
  for (const auto& c : cases) {
    // Starting from an empty folder makes the kept copy number 1 in each round.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    { std::ofstream(Prefs::FilePath()) << c.content; }
    Prefs::Load(dataDir);
    EXPECT_FALSE(Prefs::HasKey("User_Data")) << c.name;
    EXPECT_FALSE(fs::exists(Prefs::FilePath())) << c.name;
    EXPECT_EQ(ReadAll(Prefs::FilePath() + ".damaged-1"), c.content) << c.name;
    // Saving afterwards must not touch the kept copy.
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadAll(Prefs::FilePath() + ".damaged-1"), c.content) << c.name;
  }
}

TEST_F(PrefsTest, SetRefusesWhatTheFileCouldNotHold) {
  // This valid value must outlive the NaN sent to the same key: a refused set leaves the old value
  // and does not clear it.
  Prefs::SetFloat("SOUND_VOL_BGM", 0.5f);
  Prefs::SetFloat("SOUND_VOL_BGM", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("SOUND_VOL_SE", std::numeric_limits<float>::infinity());
  // The bytes ff and fe never occur in UTF-8, and c0 af is an overlong form that UTF-8 forbids.
  // JSON text could hold neither.
  Prefs::SetString("User_Data", "\xff\xfe not text");
  Prefs::SetString("Overlong", "\xc0\xaf");
  Prefs::SetString("", "empty key");
  Prefs::SetString("Language", "ko");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM"), 0.5f);
  EXPECT_FALSE(Prefs::HasKey("SOUND_VOL_SE"));
  EXPECT_FALSE(Prefs::HasKey("User_Data"));
  EXPECT_FALSE(Prefs::HasKey("Overlong"));
  ASSERT_TRUE(Prefs::Save());
  Prefs::Load(dataDir);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM"), 0.5f);
  EXPECT_EQ(Prefs::GetString("Language"), "ko");
}

TEST_F(PrefsTest, ABadEntryIsDroppedAloneAndTheFileKeptAside) {
  // Two of the four entries are bad: null is no number, and 99999999999 is above the int limit of
  // 2147483647. The good ones stand before and after them, so reading must go on past a bad entry.
  const std::string stored = R"({"Language": {"string": "ko"}, "SOUND_VOL_BGM": {"float": null},
                                 "Stage_Diff": {"int": 99999999999}, "Coins": {"int": 12}})";
  { std::ofstream(Prefs::FilePath()) << stored; }
  Prefs::Load(dataDir);
  EXPECT_EQ(Prefs::GetString("Language"), "ko");
  EXPECT_EQ(Prefs::GetInt("Coins"), 12);
  EXPECT_FALSE(Prefs::HasKey("SOUND_VOL_BGM"));
  EXPECT_FALSE(Prefs::HasKey("Stage_Diff"));
  EXPECT_EQ(ReadAll(Prefs::FilePath() + ".damaged-1"), stored);
  // The stored file now holds the good entries only, and loads whole.
  Prefs::Load(dataDir);
  EXPECT_EQ(Prefs::GetInt("Coins"), 12);
  // A second copy would mean that the bad entries were still in the stored file.
  EXPECT_FALSE(fs::exists(Prefs::FilePath() + ".damaged-2"));
}

TEST_F(PrefsTest, AFileThatIsNotARegularFileIsNotRead) {
  fs::create_directories(dataDir);
  // This device delivers zero bytes without ever reaching an end.
  fs::create_symlink("/dev/zero", Prefs::FilePath());
  Prefs::Load(dataDir);  // would grow without end if read
  EXPECT_FALSE(Prefs::HasKey("anything"));
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  // The save put a regular file in the link's place; it did not write through the link.
  EXPECT_TRUE(fs::is_regular_file(Prefs::FilePath()));
}

TEST_F(PrefsTest, AFailingSaveBacksOffAndRecovers) {
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  // The file's place taken by a folder: every write fails.
  fs::remove(Prefs::FilePath());
  fs::create_directories(Prefs::FilePath() + "/blocked");
  Prefs::SetInt("k", 2);
  // Each call stands for one frame. Between attempts the calls return false without trying, which
  // is why far fewer than 200 failures are counted.
  for (int frame = 0; frame < 200; ++frame) EXPECT_FALSE(Prefs::SaveIfChanged());
  // Tried a handful of times over 200 frames, not every frame.
  EXPECT_GE(Prefs::failedSaves(), 3);
  EXPECT_LE(Prefs::failedSaves(), 10);
  fs::remove_all(Prefs::FilePath());
  // ...and stored once the way is free, within the longest back-off.
  bool saved = false;
  // 700 calls must cover the longest wait between two attempts; if that wait grows, this limit has
  // to grow with it.
  for (int frame = 0; frame < 700 && !saved; ++frame) saved = Prefs::SaveIfChanged();
  EXPECT_TRUE(saved);
  // Proves that the value set while saving was blocked is the one that reached the file.
  Prefs::Load(dataDir);
  EXPECT_EQ(Prefs::GetInt("k"), 2);
}

TEST_F(PrefsTest, PrintPrefReadsTheStoredValue) {
  Prefs::SetString("Language", "ko");
  // The value is read by a separate process, which sees only what is in the file.
  ASSERT_TRUE(Prefs::Save());
  std::string out = dataDir + "/out.txt";
  std::string cmd = std::string(GAME_PACKAGE_DIR) + "/game --print-pref Language --data-dir " + dataDir + " > " + out;
  // Runs the built game from the package folder, so that program must exist before this test runs.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadAll(out), "ko\n");
  std::string missing =
      std::string(GAME_PACKAGE_DIR) + "/game --print-pref Nope --data-dir " + dataDir + " 2>/dev/null";
  // An unknown key must be reported through the exit code; its error text is thrown away to keep
  // the test output short.
  EXPECT_NE(std::system(missing.c_str()), 0);
}

}  // namespace
