// Stored preferences: typed values, atomic save, damaged files kept aside.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::string s;
  Files::ReadFile(path, s, Files::MaxPrefsBytes);
  return s;
}

using PrefsTest = EngineFixture;

TEST_F(PrefsTest, RoundTripKeepsTypes) {
  Prefs::SetInt("Stage_Diff", 2);
  Prefs::SetFloat("SOUND_VOL_BGM", 0.25f);
  Prefs::SetString("User_Data", "{\"a\":\"é,\\n\"}");
  ASSERT_TRUE(Prefs::Save());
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
  for (const auto& c : cases) {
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

TEST_F(PrefsTest, PrintPrefReadsTheStoredValue) {
  Prefs::SetString("Language", "ko");
  ASSERT_TRUE(Prefs::Save());
  std::string out = dataDir + "/out.txt";
  std::string cmd = std::string(GAME_PACKAGE_DIR) + "/game --print-pref Language --data-dir " + dataDir + " > " + out;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadAll(out), "ko\n");
  std::string missing = std::string(GAME_PACKAGE_DIR) + "/game --print-pref Nope --data-dir " + dataDir + " 2>/dev/null";
  EXPECT_NE(std::system(missing.c_str()), 0);
}

}  // namespace
