// Stored preferences: typed values, atomic save, damaged files kept aside.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The read is bounded by the size limit of the preferences file. A failed read is not reported
// here; it shows only in the comparison the caller makes.
std::string ReadAll(const std::string& path) {
  std::string s;
  Files::ReadFile(path, s, Files::MaxPrefsBytes);
  return s;
}

using PrefsTest = EngineFixture;

TEST_F(PrefsTest, RoundTripKeepsTypes) {
  Prefs::SetInt("Stage_Diff", 2);
  Prefs::SetFloat("SOUND_VOL_BGM", 0.25f);
  // The value holds quotes, a backslash and a letter outside ASCII, which must all survive being
  // stored inside a JSON string.
  Prefs::SetString("User_Data", "{\"a\":\"é,\\n\"}");
  ASSERT_TRUE(Prefs::Save());
  // Loading again makes the checks below look at what Save wrote, not at what the setters left in
  // memory.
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

// The preferences hold the device's save-server token: only the player reads them.
TEST_F(PrefsTest, TheStoredFilesAreThePlayersAlone) {
  Prefs::SetString("SAVE_ACCESS_TOKEN", "secret");
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("k", 3);
  ASSERT_TRUE(Prefs::Save());
  // Waits for the writer thread, so that both files are in place before they are examined.
  Prefs::WaitForWrites();
  for (const std::string& path : {Prefs::FilePath(), Prefs::BackupPath()}) {
    ASSERT_TRUE(fs::exists(path)) << path;
    // The mask keeps the group and others bits: mode 0600 leaves nothing, while 0644 would leave
    // 0044 and fail.
    EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << path;
  }
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheGameStartsClean) {
  // In turn: JSON that breaks off, valid JSON that is not an object, and an entry whose value does
  // not match its type name.
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {{"truncated", "{\"User_Data\": {\"string\": \"progr"},
               {"wrong shape", "[1, 2, 3]"},
               {"bad type", "{\"Language\": {\"int\": \"en\"}}"}};
  for (const auto& c : cases) {
    // An empty folder for each case means there is no backup to fall back on and the kept copy is
    // numbered 1 again.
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
  Prefs::SetFloat("SOUND_VOL_BGM", 0.5f);
  // A refused value leaves the one already stored: 0.5 must still be there below.
  Prefs::SetFloat("SOUND_VOL_BGM", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("SOUND_VOL_SE", std::numeric_limits<float>::infinity());
  Prefs::SetString("User_Data", "\xff\xfe not text");
  // These two bytes are an overlong form, a character spread over more bytes than it needs, which
  // UTF-8 forbids.
  Prefs::SetString("Overlong", "\xc0\xaf");
  Prefs::SetString("", "empty key");
  Prefs::SetString("Language", "ko");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM"), 0.5f);
  EXPECT_FALSE(Prefs::HasKey("SOUND_VOL_SE"));
  EXPECT_FALSE(Prefs::HasKey("User_Data"));
  EXPECT_FALSE(Prefs::HasKey("Overlong"));
  // JSON has no NaN or infinity and its text must be valid Unicode, so one such value let through
  // could spoil the whole file.
  ASSERT_TRUE(Prefs::Save());
  Prefs::Load(dataDir);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM"), 0.5f);
  EXPECT_EQ(Prefs::GetString("Language"), "ko");
}

TEST_F(PrefsTest, ABadEntryIsDroppedAloneAndTheFileKeptAside) {
  // The float is null and the Stage_Diff number is beyond the 32-bit limit of 2147483647. Each
  // costs only its own entry, and the two good ones stay.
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
  EXPECT_FALSE(fs::exists(Prefs::FilePath() + ".damaged-2"));
}

TEST_F(PrefsTest, AFileThatIsNotARegularFileIsNotRead) {
  fs::create_directories(dataDir);
  fs::create_symlink("/dev/zero", Prefs::FilePath());
  Prefs::Load(dataDir);  // would grow without end if read
  EXPECT_FALSE(Prefs::HasKey("anything"));
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  // is_regular_file follows links, so a link still leading to the device would fail here: the save
  // has to put a file in its place, not write through it.
  EXPECT_TRUE(fs::is_regular_file(Prefs::FilePath()));
}

TEST_F(PrefsTest, AFailingSaveBacksOffAndRecovers) {
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  // The file's place taken by a folder: every write fails.
  fs::remove(Prefs::FilePath());
  // A file cannot be renamed over a folder, and the entry inside keeps the folder from being
  // removed as an empty one.
  fs::create_directories(Prefs::FilePath() + "/blocked");
  Prefs::SetInt("k", 2);
  // Each frame's write is waited for, so the count does not race the writer thread.
  for (int frame = 0; frame < 200; ++frame) {
    EXPECT_FALSE(Prefs::SaveIfChanged());
    Prefs::WaitForWrites();
  }
  // Tried a handful of times over 200 frames, not every frame.
  EXPECT_GE(Prefs::failedSaves(), 3);
  // A try in every frame would give 200 failures; growing pauses between tries keep the count
  // between 3 and 10.
  EXPECT_LE(Prefs::failedSaves(), 10);
  fs::remove_all(Prefs::FilePath());
  // ...and stored once the way is free, within the longest back-off.
  bool saved = false;
  // 700 frames must outlast the longest pause, which may have just begun when the folder is
  // removed. A longer back-off needs a higher bound here.
  for (int frame = 0; frame < 700 && !saved; ++frame) {
    saved = Prefs::SaveIfChanged();
    // This also runs in the round that sets saved, so the file is complete before Load reads it.
    Prefs::WaitForWrites();
  }
  EXPECT_TRUE(saved);
  Prefs::Load(dataDir);
  EXPECT_EQ(Prefs::GetInt("k"), 2);
}

TEST_F(PrefsTest, PrintPrefReadsTheStoredValue) {
  Prefs::SetString("Language", "ko");
  ASSERT_TRUE(Prefs::Save());
  std::string out = dataDir + "/out.txt";
  // A separate process reads the preferences from disk, which is why the value has to be saved
  // first.
  std::string cmd = std::string(GAME_PACKAGE_DIR) + "/game --print-pref Language --data-dir " + dataDir + " > " + out;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadAll(out), "ko\n");
  std::string missing =
      std::string(GAME_PACKAGE_DIR) + "/game --print-pref Nope --data-dir " + dataDir + " 2>/dev/null";
  // A key that is not stored must show in the exit status, so that scripts can tell it from an
  // empty value.
  EXPECT_NE(std::system(missing.c_str()), 0);
}

// Overwrites the file in place, byte for byte, going round Prefs; binary mode keeps the damaged
// bytes as given.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A player's progress as the game stores it, saved once.
void SaveProgress() {
  // The damage cases search the stored text for p1, 345 and 0.5, so a change to these values must
  // be made there too.
  Prefs::SetString("User_Data", R"({"id":"p1","user_data":{"coin":1200}})");
  Prefs::SetInt("Coins", 345);
  Prefs::SetFloat("SOUND_VOL_BGM", 0.5f);
  ASSERT_TRUE(Prefs::Save());
}

// Checks all three values of SaveProgress; name tells which case failed.
void ExpectProgress(const char* name) {
  EXPECT_EQ(Prefs::GetString("User_Data"), R"({"id":"p1","user_data":{"coin":1200}})") << name;
  EXPECT_EQ(Prefs::GetInt("Coins"), 345) << name;
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM"), 0.5f) << name;
}

TEST_F(PrefsTest, ADamagedFileGivesWayToTheLastSavedGeneration) {
  struct Case {
    const char* name;
    // Edits the stored text in memory; the test then writes it back over the main file only,
    // leaving the backup whole.
    void (*damage)(std::string& text);
  } cases[] = {
      {"a byte that is not UTF-8", [](std::string& t) { t[t.find("p1")] = '\xff'; }},
      {"NaN", [](std::string& t) { t.replace(t.find("0.5"), 3, "NaN"); }},
      {"truncated", [](std::string& t) { t.resize(t.size() / 2); }},
      {"empty", [](std::string& t) { t.clear(); }},
      {"one entry of a wrong type", [](std::string& t) { t.replace(t.find("345"), 3, "\"345\""); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dataDir);
    // Loading from the removed folder clears the values of the case before, so SaveProgress starts
    // from nothing.
    Prefs::Load(dataDir);
    SaveProgress();
    std::string text = ReadAll(Prefs::FilePath());
    c.damage(text);
    WriteAll(Prefs::FilePath(), text);

    Prefs::Load(dataDir);
    // Even the single entry of a wrong type comes back as 345, taken from the backup, where
    // dropping it would have lost the coins.
    ExpectProgress(c.name);
    EXPECT_EQ(ReadAll(Prefs::FilePath() + ".damaged-1"), text) << c.name;
    // The stored file is whole again: the next launch loads it as it is.
    Prefs::Load(dataDir);
    ExpectProgress(c.name);
    // A second damaged copy would mean that the load before had left a bad file in place.
    EXPECT_FALSE(fs::exists(Prefs::FilePath() + ".damaged-2")) << c.name;
  }
}

TEST_F(PrefsTest, AFileMovedAsideButNotYetSavedAgainComesBackFromTheCopy) {
  SaveProgress();
  // The state after a stop between moving the damaged file aside and writing a new one: no main
  // file, only the backup.
  fs::rename(Prefs::FilePath(), Prefs::FilePath() + ".damaged-1");
  Prefs::Load(dataDir);
  ExpectProgress("no file, a copy");
  // Load must write the recovered values back to the main file, not just hold them in memory.
  EXPECT_TRUE(fs::exists(Prefs::FilePath()));
}

TEST_F(PrefsTest, BothGenerationsDamagedStartsANewPlayerAndKeepsBoth) {
  SaveProgress();
  // The main file breaks off inside a string, and the backup below holds a byte that is not UTF-8,
  // so neither can be parsed.
  const std::string file = R"({"User_Data": {"string": "{\"id\":\"p1)";
  const std::string backup = "{\"Coins\": {\"int\": 3\xff}}";
  WriteAll(Prefs::FilePath(), file);
  WriteAll(Prefs::FilePath() + ".bak", backup);
  Prefs::Load(dataDir);
  EXPECT_FALSE(Prefs::HasKey("User_Data"));
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  // Each file is kept under its own name with its own number, so neither copy overwrites the
  // other.
  EXPECT_EQ(ReadAll(Prefs::FilePath() + ".damaged-1"), file);
  EXPECT_EQ(ReadAll(Prefs::FilePath() + ".bak.damaged-1"), backup);
}

TEST_F(PrefsTest, ADamagedBackupBesideAGoodFileIsReplacedByTheNextSave) {
  SaveProgress();
  WriteAll(Prefs::FilePath() + ".bak", "{\"Coins\": ");
  Prefs::Load(dataDir);
  ExpectProgress("good file");
  Prefs::SetInt("Coins", 346);
  ASSERT_TRUE(Prefs::Save());
  // After a save the backup equals the main file: it is a second copy of the newest state, not of
  // the one before.
  EXPECT_EQ(ReadAll(Prefs::FilePath() + ".bak"), ReadAll(Prefs::FilePath()));
}

// Temporaries that killed saves left in the data folder, made before the
// engine starts; start-up removes those and nothing else.
class StaleTemporariesTest : public EngineFixture {
 protected:
  // Runs before the engine starts, so it has to create the data folder itself.
  void BeforeInit(Engine&) override {
    fs::create_directories(dataDir);
    fs::create_directories(dataDir + "/elsewhere");
    // Leftovers to be removed: a file name the game writes, then .tmp- and exactly six letters or
    // digits.
    for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.bak.tmp-ZZ9zz9", "window.json.tmp-000000"})
      WriteAll(dataDir + "/" + name, "{\"half\": ");
    // Near misses that must stay: a foreign base name, five or seven characters, a dot among the
    // six, names without the ending, and a match in a subfolder.
    for (const char* name :
         {"notes.txt.tmp-a1B2c3", "prefs.json.tmp-a1B2c", "prefs.json.tmp-a1B2c3d", "prefs.json.tmp-a1B2c.",
          "prefs.json.damaged-1", "analytics.jsonl", "elsewhere/prefs.json.tmp-a1B2c3"})
      WriteAll(dataDir + "/" + name, "kept");
    // Folder, LinkTo and Writes are six characters each, so these names match the pattern. Only
    // being a folder, a link or a locked file keeps them.
    fs::create_directory(dataDir + "/prefs.json.tmp-Folder");
    fs::create_symlink(dataDir + "/elsewhere/prefs.json.tmp-a1B2c3", dataDir + "/prefs.json.tmp-LinkTo");
    // One being written right now by another running game, which holds it locked.
    held = ::open((dataDir + "/prefs.json.tmp-Writes").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file, not to the process, so the engine's own attempt to
    // lock it conflicts just as one from another game would.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
  }
  void TearDown() override {
    // Closing the descriptor also releases the lock. It stays at -1 if set-up never opened the
    // file.
    if (held >= 0) ::close(held);
    EngineFixture::TearDown();
  }
  int held = -1;
};

// The clean-up has already run during set-up; the test only looks at what is left.
TEST_F(StaleTemporariesTest, StartUpRemovesOnlyTheGamesOwnLeftOvers) {
  for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.bak.tmp-ZZ9zz9", "window.json.tmp-000000"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(dataDir + "/" + name))) << name;
  // symlink_status looks at the link itself. Following it would test the target, which exists
  // either way, and miss a removed link.
  for (const char* name :
       {"notes.txt.tmp-a1B2c3", "prefs.json.tmp-a1B2c", "prefs.json.tmp-a1B2c3d", "prefs.json.tmp-a1B2c.",
        "prefs.json.damaged-1", "analytics.jsonl", "elsewhere/prefs.json.tmp-a1B2c3", "prefs.json.tmp-Folder",
        "prefs.json.tmp-LinkTo", "prefs.json.tmp-Writes"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(dataDir + "/" + name))) << name;
}

}  // namespace
