/*
 * Loads the game's tables through TableManager on a real engine and checks the rows, the groups
 * built from them and the error left by a failed load. LoadAll starts Initialize as a task and
 * steps the engine until its callback reports. Derived fixtures swap the package by overriding
 * PackageDir: one lacks a table, one holds a damaged cell. The manager is a singleton shared by
 * the whole process, so each test has to end by destroying it.
 */
#include "data/TableManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "resources/ResourceManager.h"

namespace fs = std::filesystem;

namespace {

// A null group gives an empty list, so a missing group shows up as a failed comparison instead of
// a crash.
template <class Row>
std::vector<int32_t> Ids(const std::vector<const Row*>* rows) {
  std::vector<int32_t> ids;
  if (rows) {
    for (const Row* r : *rows) ids.push_back(r->id);
  }
  return ids;
}

// The registry on the real engine, loading from a packed fixture package.
class TableManagerTest : public EngineFixture {
 protected:
  // Goes through the virtual PackageDir, so a derived fixture changes the package without
  // repeating this setup.
  void Configure(EngineOptions& o) override { o.packageDir = PackageDir(); }
  virtual std::string PackageDir() { return GAME_FIXTURE_DIR "/tables"; }
  // Drops the manager before the base fixture is torn down, so the next test starts with empty
  // tables.
  void TearDown() override {
    TableManager::DestroyInstanceForTests();
    EngineFixture::TearDown();
  }

  // Runs Initialize to its end; returns the callback's value.
  bool LoadAll() {
    // Two flags keep a load that never called back apart from one that called back with false.
    bool done = false, result = false;
    GameObject::Create("boot")->StartTask(TableManager::Instance()->Initialize([&](bool ok) {
      done = true;
      result = ok;
    }));
    // Stops as soon as the callback has run; 60 steps is the bound that turns a hanging load into
    // a test failure.
    for (int i = 0; i < 60 && !done; ++i) Step();
    EXPECT_TRUE(done);
    return result;
  }
  TableManager& tables() { return *TableManager::Instance(); }
};

TEST_F(TableManagerTest, RegistersEighteenTablesInLoadOrder) {
  tables().InitTableList();
  const std::vector<std::string> expected = {
      "heroFile",         "stageFile",         "itemFile",           "string_itemFile", "gacha_itemFile",
      "patternFile",      "stage_balanceFile", "game_parameterFile", "costumeFile",     "costume_nameFile",
      "costume_statFile", "soundFile",         "game_itemFile",      "housingFile",     "stage_rewardFile",
      "missionFile",      "local_stringFile",  "ads_rewardFile"};
  std::vector<std::string> paths;
  for (const LoadSheetData& d : tables().tableList()) paths.push_back(d.path);
  EXPECT_EQ(paths, expected);
  // Each entry must point at the manager's own list, since that is where the tests read the rows.
  // Index 16 is local_stringFile, counting from 0.
  EXPECT_EQ(tables().tableList()[0].tableList, &tables().heroList);
  EXPECT_EQ(tables().tableList()[16].tableList, &tables().local_stringList);
  // A second call must leave 18 entries, not append another 18.
  tables().InitTableList();
  EXPECT_EQ(tables().tableList().size(), 18u);
}

TEST_F(TableManagerTest, LoadsEveryTableThroughTheCatalogueAndBuildsGroups) {
  ASSERT_TRUE(LoadAll()) << tables().lastError();
  EXPECT_EQ(tables().heroList.Data.size(), 3u);
  EXPECT_EQ(tables().heroList.GetRow(10)->dead_sound_normal, "rock_hit");
  EXPECT_FLOAT_EQ(tables().stage_balanceList.GetRow(1)->speed_factor, 1.2f);
  // The expected text holds a backslash followed by the letter n, not a line break: the loader
  // leaves this escape as it stands in the table.
  EXPECT_EQ(tables().costume_nameList.GetRow(200)->name, "토빈\\n기본");
  EXPECT_EQ(tables().game_parameterList.GetRow(1)->fever_max, 50);
  EXPECT_FLOAT_EQ(tables().game_parameterList.GetRow(1)->luckybox_touch_delay, 0.2f);
  // The stage file starts with a byte-order mark; its first id still reads.
  ASSERT_NE(tables().stageList.GetRow(1), nullptr);
  EXPECT_EQ(tables().stageList.GetRow(3)->pattern_index, "1;2");

  EXPECT_EQ(Ids(tables().stageGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().stageGroupList.Find(2)), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(Ids(tables().patternGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().gameItemGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().missionGroupList.Find(5)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().housingGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().stageBalanceGroupList.Find(2)), (std::vector<int32_t>{2}));
  EXPECT_EQ(Ids(tables().gachaItemGroupList.Find(1)), (std::vector<int32_t>{1}));
  EXPECT_EQ(Ids(tables().costume_statGroupList.Find(1)), (std::vector<int32_t>{1}));
  // An unknown key gives null, not an empty group.
  EXPECT_EQ(tables().stageGroupList.Find(9), nullptr);
  EXPECT_TRUE(tables().lastError().empty());
}

TEST_F(TableManagerTest, LoadingAgainGivesTheSameGroups) {
  ASSERT_TRUE(LoadAll());
  // The second load runs on the same manager. If groups were appended to instead of rebuilt, group
  // 1 would read 1, 2, 1, 2.
  ASSERT_TRUE(LoadAll());
  EXPECT_EQ(Ids(tables().stageGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().patternGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().gameItemGroupList.Find(1)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Ids(tables().missionGroupList.Find(5)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(tables().heroList.Data.size(), 3u);
}

// Needs no engine: rows go straight into the list and InitializeGroup is called by hand.
TEST(TableManagerGroups, FollowTableOrderIncludingReplacedRows) {
  TableManager& t = *TableManager::Instance();
  // The second cell is the group. Row 10 comes twice, both times in group 2, and the later one
  // changes distance_begin from 0 to 5.
  ASSERT_FALSE(
      t.stageList.SetRow("10,2,0,0,0,,0,0,1,0\n11,1,0,0,0,,0,0,1,0\n12,2,0,0,0,,0,0,1,0\n10,2,0,5,0,,0,0,1,0\n"));
  // Has to follow SetRow, because the groups hold pointers to the rows in the lists.
  t.InitializeGroup();
  // Row 10 appears once and keeps its first place, ahead of 12, though its replacement came last
  // in the text.
  EXPECT_EQ(Ids(t.stageGroupList.Find(2)), (std::vector<int32_t>{10, 12}));
  EXPECT_EQ(Ids(t.stageGroupList.Find(1)), (std::vector<int32_t>{11}));
  EXPECT_FLOAT_EQ(t.stageGroupList.Find(2)->front()->distance_begin, 5.0f);
  std::vector<int32_t> groupOrder;
  for (const auto& [key, rows] : t.stageGroupList) groupOrder.push_back(key);
  // Groups iterate in the order their keys first appear in the table, here 2 before 1, not sorted
  // by key.
  EXPECT_EQ(groupOrder, (std::vector<int32_t>{2, 1}));
  // There is no fixture to do this here, and the rows set above would otherwise reach later tests.
  TableManager::DestroyInstanceForTests();
}

// The fixture's tables bundle, listed without string_itemFile (the 4th table).
class MissingTableTest : public TableManagerTest {
 protected:
  std::string PackageDir() override {
    // The process id keeps test processes running at once out of each other's directory;
    // remove_all clears what an earlier run with the same id left.
    m_dir = fs::temp_directory_path() / ("game-pkg-missing-table-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "StreamingAssets");
    fs::copy_file(GAME_FIXTURE_DIR "/tables/StreamingAssets/tables", m_dir / "StreamingAssets/tables");
    std::string list;
    // Writes the low byte first whatever the host's byte order: 7 becomes 07 00 00 00.
    const auto put32 = [&list](uint32_t v) {
      for (int i = 0; i < 4; ++i) list.push_back(char((v >> (8 * i)) & 0xFF));
    };
    const auto putString = [&list](const std::string& s) {
      list.push_back(char(s.size()));  // names here are shorter than 128 bytes
      list += s;
    };
    std::vector<std::string> assets;
    // Only the list leaves string_item out; the bundle file is copied unchanged. gacha_item and
    // later names are listed so that their empty tables prove the load stopped early.
    for (const char* t : {"hero", "stage", "item", "gacha_item", "pattern", "stage_balance", "game_parameter"}) {
      assets.push_back(std::string("Assets/Bundles/Tables/") + t + "File.txt");
    }
    put32(0x75318642), put32(0), put32(0), put32(1);
    // The last number is the count of asset names that follow, 7 here, so it must match the loop
    // below.
    putString("tables"), put32(0), put32(1), put32(uint32_t(assets.size()));
    for (const std::string& a : assets) putString(a);
    // Binary mode keeps bytes equal to a newline from being translated. The temporary stream
    // closes at the end of this statement, so the list is complete on disk before the path is
    // returned.
    std::ofstream(m_dir / "StreamingAssets" / ResourceManager::LocalListName, std::ios::binary) << list;
    return m_dir.string();
  }
  // The engine goes first, so the package directory is not deleted while it is still in use.
  void TearDown() override {
    TableManagerTest::TearDown();
    fs::remove_all(m_dir);
  }
  fs::path m_dir;
};

TEST_F(MissingTableTest, StopsAtTheFirstFailure) {
  std::vector<std::string> errors;
  // The sink holds a reference to the local vector, so it has to be removed before this test
  // returns.
  Log::SetSink([&errors](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  EXPECT_FALSE(LoadAll());
  Log::SetSink(nullptr);
  EXPECT_EQ(tables().heroList.Data.size(), 3u);
  EXPECT_EQ(tables().stageList.Data.size(), 4u);
  EXPECT_EQ(tables().itemList.Data.size(), 2u);
  // Listed, but never reached: the load stopped at string_itemFile.
  EXPECT_TRUE(tables().gacha_itemList.Data.empty());
  EXPECT_TRUE(tables().patternList.Data.empty());
  // Groups are not built after a failed load, even for stage, whose rows did arrive.
  EXPECT_TRUE(tables().stageGroupList.empty());
  EXPECT_NE(tables().lastError().find("Tables/string_itemFile.txt"), std::string::npos) << tables().lastError();
  // Must be an ASSERT: errors[0] below is invalid on an empty vector.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("string_itemFile"), std::string::npos);
}

// A package whose stage table has a letter in a number column.
class DamagedTableTest : public TableManagerTest {
  std::string PackageDir() override { return GAME_FIXTURE_DIR "/damaged"; }
};

TEST_F(DamagedTableTest, AContentErrorFailsLikeAMissingFile) {
  EXPECT_FALSE(LoadAll());
  EXPECT_EQ(tables().heroList.Data.size(), 3u);
  EXPECT_EQ(tables().stageList.Data.size(), 1u);  // the row before the damage stays
  // itemFile comes right after stageFile in load order, so its empty list shows that the load
  // stopped there.
  EXPECT_TRUE(tables().itemList.Data.empty());
  EXPECT_EQ(tables().lastError(),
            "Tables/stageFile.txt line 2, field distance_begin (cell 4): \"1o1\" is not a number");
}

}  // namespace
