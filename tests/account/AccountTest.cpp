#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AccountFixture.h"
#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "account/ServerUserData.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

// Compared as a whole, so adding, renaming or moving a key, or even a space in the output, fails
// the test.
const char* NewRecordJson =
    R"({"id":"","user_data":{"user":{"user_key":"","coin":0,"score":0,"equip_id":0,"gem_1":0,"gem_2":0,)"
    R"("gem_3":0,"gem_4":0,"gem_5":0,"gem_6":0},"house":{"part_lv_1":0,"part_lv_2":0,"part_lv_3":0,)"
    R"("part_lv_4":0,"part_lv_5":0},"items":[],"missions":[],"stages":[]},"update_at":"","create_at":""})";

TEST(ServerUserDataTest, NewRecordIsCompactInKeyOrder) { EXPECT_EQ(ServerUserData{}.ToJson(), NewRecordJson); }

TEST(ServerUserDataTest, FilledRecordRoundTripsInKeyOrder) {
  ServerUserData d;
  d.id = "abc";
  // Filled by position, so the order must match the struct: key, coin 12, score 3400, equipped id
  // 1003, then gems 1 to 6.
  d.user_data.user = {"k", 12, 3400, 1003, 1, 2, 3, 4, 5, 6};
  d.user_data.house = {1, 2, 0, 0, 5};
  d.user_data.items = {{1003, 1}};
  d.user_data.missions = {{4, 1401, "reward", 12}};
  d.user_data.stages = {{10101, 150, 900}};
  std::string text = d.ToJson();
  // A new record has empty lists and so shows nothing of the keys inside an entry; this text fixes
  // their names and order.
  EXPECT_NE(text.find(R"("items":[{"item_id":1003,"count":1}],"missions":[{"mission_type_id":4,)"
                      R"("current_mission_id":1401,"state":"reward","count":12}],)"
                      R"("stages":[{"stage_id":10101,"cur_dist":150,"score":900}]})"),
            std::string::npos)
      << text;
  ServerUserData back;
  std::string error;
  ASSERT_TRUE(ServerUserData::FromJson(text, back, error)) << error;
  // Comparing whole records also covers what the text check leaves out, such as the gems and house
  // levels.
  EXPECT_EQ(back, d);
}

// A full record (every field set, lists of several entries, text that JSON
// escapes) reads and writes back byte for byte; unknown keys are dropped.
TEST(ServerUserDataTest, FullRecordRoundTripsByteForByte) {
  const std::string text =
      R"({"id":"srv-42","user_data":{"user":{"user_key":"k\"ü\\n","coin":1000000000,"score":98765,)"
      R"("equip_id":1003,"gem_1":1,"gem_2":22,"gem_3":333,"gem_4":4444,"gem_5":55555,"gem_6":666666},)"
      R"("house":{"part_lv_1":1,"part_lv_2":2,"part_lv_3":3,"part_lv_4":4,"part_lv_5":5},)"
      R"("items":[{"item_id":1003,"count":1},{"item_id":1007,"count":1}],)"
      R"("missions":[{"mission_type_id":5,"current_mission_id":1502,"state":"reward","count":2},)"
      R"({"mission_type_id":4,"current_mission_id":1401,"state":"done","count":0}],)"
      R"("stages":[{"stage_id":10101,"cur_dist":300,"score":1500},{"stage_id":-7,"cur_dist":0,"score":0}]},)"
      R"("update_at":"2026-12-31T10:00:00Z","create_at":"2026-01-01T00:00:00Z"})";
  ServerUserData d;
  std::string error;
  ASSERT_TRUE(ServerUserData::FromJson(text, d, error)) << error;
  EXPECT_EQ(d.ToJson(), text);

  std::string withUnknown = text;
  withUnknown.insert(withUnknown.find(R"("house")"), R"("pets":[{"id":1}],)");
  withUnknown.insert(1, R"("version":3,)");
  ServerUserData e;
  ASSERT_TRUE(ServerUserData::FromJson(withUnknown, e, error)) << error;
  EXPECT_EQ(e.ToJson(), text);
}

struct ReadCase {
  const char* text;
  bool ok;
  const char* errorOrNote;  // the error's key path, or what the case shows
};

TEST(ServerUserDataTest, ReadCases) {
  const ReadCase cases[] = {
      {R"({"user_data":{"user":{"coin":5}}})", true, "absent keys keep new-record values"},
      {R"({"user_data":{"stages":[{"stage_id":2}]},"extra":[1,2],"id":null})", true, "unknown keys, null text"},
      {R"({"user_data":{"user":{"coin":"5"}}})", false, "user_data.user.coin"},
      {R"({"user_data":{"user":{"coin":1.5}}})", false, "user_data.user.coin"},
      {R"({"user_data":{"user":{"equip_id":4294967296}}})", false, "user_data.user.equip_id"},
      {R"({"user_data":{"stages":[{"stage_id":2},{"score":"x"}]}})", false, "user_data.stages[1].score"},
      {R"({"user_data":{"items":{}}})", false, "user_data.items"},
      {R"({"user_data":[]})", false, "user_data"},
      {R"({"user_data":{"user":)", false, "not valid JSON"},
      {R"([1,2])", false, "not a JSON object"},
  };
  for (const ReadCase& c : cases) {
    ServerUserData d;
    d.id = "untouched";
    std::string error;
    bool ok = ServerUserData::FromJson(c.text, d, error);
    EXPECT_EQ(ok, c.ok) << c.text << " -> " << error;
    if (c.ok) continue;
    EXPECT_NE(error.find(c.errorOrNote), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(d.id, "untouched") << c.text;
  }
  ServerUserData d;
  std::string error;
  ASSERT_TRUE(ServerUserData::FromJson(R"({"user_data":{"user":{"coin":5}}})", d, error));
  EXPECT_EQ(d.user_data.user.coin, 5);
  EXPECT_EQ(d.user_data.house, ServerUserData::House{});
  EXPECT_TRUE(d.user_data.items.empty());
}

// A counter out of range is clamped and noted by its key path; the rest of
// the record is read as stored.
TEST(ServerUserDataTest, CountersOutOfRangeAreClamped) {
  using D = ServerUserData;
  struct Case {
    const char* text;
    int (*field)(const D&);
    int expected;
    const char* note;
  };
  const Case cases[] = {
      {R"({"user_data":{"user":{"coin":-5}}})", [](const D& d) { return d.user_data.user.coin; }, 0,
       "user_data.user.coin"},
      {R"({"user_data":{"user":{"gem_6":4294967296}}})", [](const D& d) { return d.user_data.user.gem_6; },
       D::MaxCounter, "user_data.user.gem_6"},
      {R"({"user_data":{"user":{"score":2147483647}}})", [](const D& d) { return d.user_data.user.score; },
       D::MaxCounter, "user_data.user.score"},
      {R"({"user_data":{"house":{"part_lv_3":-1}}})", [](const D& d) { return d.user_data.house.part_lv_3; }, 0,
       "user_data.house.part_lv_3"},
      {R"({"user_data":{"stages":[{"stage_id":10101,"cur_dist":-300,"score":9}]}})",
       [](const D& d) { return d.user_data.stages[0].cur_dist; }, 0, "user_data.stages[0].cur_dist"},
      {R"({"user_data":{"stages":[{"stage_id":10101,"cur_dist":5,"score":99999999999}]}})",
       [](const D& d) { return d.user_data.stages[0].score; }, D::MaxCounter, "user_data.stages[0].score"},
      {R"({"user_data":{"missions":[{"mission_type_id":4,"current_mission_id":1401,"count":-9223372036854775808}]}})",
       [](const D& d) { return d.user_data.missions[0].count; }, 0, "user_data.missions[0].count"},
  };
  for (const Case& c : cases) {
    ServerUserData d;
    std::string error;
    std::vector<std::string> clamped;
    ASSERT_TRUE(ServerUserData::FromJson(c.text, d, error, &clamped)) << c.text << " -> " << error;
    EXPECT_EQ(c.field(d), c.expected) << c.text;
    ASSERT_EQ(clamped.size(), 1u) << c.text;
    EXPECT_EQ(clamped[0].rfind(std::string(c.note) + ": ", 0), 0u) << clamped[0];
    // What was clamped is written within range and reads back unchanged.
    ServerUserData again;
    ASSERT_TRUE(ServerUserData::FromJson(d.ToJson(), again, error, &clamped));
    EXPECT_EQ(again, d);
    EXPECT_TRUE(clamped.empty());
  }
}

class AccountTest : public AccountFixture {
 protected:
  AccountManager* account() { return AccountManager::Instance(); }
  // Parses the text now in Prefs, so a test sees what was stored and not what the manager holds in
  // memory. Parsing throws on an empty text, so a record must have been stored first.
  nlohmann::json Stored() { return nlohmann::json::parse(Prefs::GetString(AccountManager::PrefUserData)); }
};

TEST_F(AccountTest, TokenChanges) {
  struct Case {
    const char* type;
    int value;
    int coin, gem1, gem6;
  };
  // Applied in order to one account.
  const Case cases[] = {
      {"coin", 300, 300, 0, 0},
      {"gem_1", 7, 300, 7, 0},
      {"gem_6", 2, 300, 7, 2},
      {"gem_7", 50, 300, 7, 2},
      {"", 50, 300, 7, 2},
      {"Coin", 50, 300, 7, 2},
      {"coin", -500, 0, 7, 2},
      {"gem_1", -3, 0, 4, 2},
      // A huge reward saturates at the cap that every stored balance keeps to.
      {"coin", 2147483647, ServerUserData::MaxCounter, 4, 2},
      {"coin", 10, ServerUserData::MaxCounter, 4, 2},
  };
  for (const Case& c : cases) {
    account()->AddToken(c.type, c.value);
    EXPECT_EQ(account()->Coin(), c.coin) << c.type << " " << c.value;
    EXPECT_EQ(account()->Gem1(), c.gem1) << c.type << " " << c.value;
    EXPECT_EQ(account()->Gem6(), c.gem6) << c.type << " " << c.value;
  }
}

TEST_F(AccountTest, HighScoreOnlyWhenGreater) {
  // Repeating the best score or sending a lower one leaves 500; 501, just one above, replaces it.
  account()->SetHighScore(500);
  account()->SetHighScore(500);
  account()->SetHighScore(20);
  EXPECT_EQ(account()->HighScore(), 500);
  account()->SetHighScore(501);
  EXPECT_EQ(account()->HighScore(), 501);
}

TEST_F(AccountTest, FirstInitializeStoresFreshRecord) {
  // The data folder is fresh, so there is no record until Initialize stores one.
  EXPECT_FALSE(account()->CheckSaveData());
  account()->Initialize();
  ASSERT_TRUE(account()->CheckSaveData());
  nlohmann::json j = Stored();
  EXPECT_EQ(j["user_data"]["user"]["equip_id"], 0);
  EXPECT_EQ(j["user_data"]["user"]["coin"], 0);
  EXPECT_EQ(j["user_data"]["house"]["part_lv_3"], 0);
  EXPECT_TRUE(j["user_data"]["items"].empty());
  // One stage entry per stage group except the tutorial's.
  const auto& groups = TableManager::Instance()->stageGroupList;
  // Fatal on a mismatch, because the next line reads entry 0.
  ASSERT_EQ(j["user_data"]["stages"].size(), groups.size() - 1);
  EXPECT_EQ(j["user_data"]["stages"][0], (nlohmann::json{{"stage_id", 10101}, {"cur_dist", 0}, {"score", 0}}));
  for (const auto& s : j["user_data"]["stages"]) EXPECT_NE(s["stage_id"], 1);
  // One "ing" chain per root mission row, counting from 0.
  size_t roots = 0;
  // A row without a parent starts a chain. The comparison gives 0 or 1, so the sum is the number
  // of such rows.
  for (const auto& row : TableManager::Instance()->missionList.Data) roots += row.parent == 0;
  ASSERT_EQ(j["user_data"]["missions"].size(), roots);
  for (const auto& m : j["user_data"]["missions"]) {
    EXPECT_EQ(m["state"], "ing");
    EXPECT_EQ(m["count"], 0);
  }
  // The answer changes with the call: false the first time, true after that. A call added ahead of
  // these two would shift both results.
  EXPECT_FALSE(account()->IsFirst());
  EXPECT_TRUE(account()->IsFirst());
  EXPECT_EQ(HousingManager::Instance()->ScoreScale(), 1.0f);
}

TEST_F(AccountTest, SavedRecordLoadsAndKeepsProgress) {
  Prefs::SetString(AccountManager::PrefUserData,
                   R"({"id":"s1","user_data":{"user":{"coin":40,"score":900},"house":{"part_lv_1":2,"part_lv_4":1},)"
                   R"("stages":[{"stage_id":10102,"cur_dist":88,"score":300},{"stage_id":99999,"cur_dist":5}],)"
                   R"("missions":[{"mission_type_id":4,"current_mission_id":1401,"state":"ing","count":7}]}})");
  account()->Initialize();
  EXPECT_EQ(account()->Coin(), 40);
  EXPECT_EQ(account()->HighScore(), 900);
  EXPECT_EQ(HousingManager::Instance()->TotalLevel(), 3);
  EXPECT_EQ(HousingManager::Instance()->ScoreScale(), 4.0f);
  nlohmann::json j = Stored();
  EXPECT_EQ(j["id"], "s1");
  // The saved entries come first, a stage the table no longer has is dropped, new groups are appended.
  EXPECT_EQ(j["user_data"]["stages"][0]["stage_id"], 10102);
  EXPECT_NE(j["user_data"]["stages"][1]["stage_id"], 99999);
  EXPECT_EQ(j["user_data"]["stages"].size(), TableManager::Instance()->stageGroupList.size() - 1);
  EXPECT_EQ(j["user_data"]["missions"][0]["count"], 7);
  // Entry 10102 (goal 380) is not cleared: a run under its own id reports to it.
  MissionManager* m = MissionManager::Instance();
  EXPECT_FALSE(m->SetStageDistance(10102, 50));  // below the best: nothing
  EXPECT_EQ(m->MissionStageList()[0].CurDistance(), 88);
  EXPECT_TRUE(m->SetStageDistance(10102, 400));
  EXPECT_EQ(m->MissionStageList()[0].CurDistance(), 400);
  EXPECT_TRUE(m->MissionStageList()[0].IsClear());
}

TEST_F(AccountTest, HouseLevelsTheHousingTableLacksCountAsItsNearest) {
  // An edited or damaged record: parts far past their top level, one below 0.
  Prefs::SetString(AccountManager::PrefUserData,
                   R"({"id":"h1","user_data":{"house":{"part_lv_1":2147483647,"part_lv_2":2147483647,)"
                   R"("part_lv_3":-5,"part_lv_4":2,"part_lv_5":2147483647}}})");
  account()->Initialize();
  const auto& groups = TableManager::Instance()->housingGroupList;
  const int top1 = int(groups.Find(1)->size()), top2 = int(groups.Find(2)->size()), top5 = int(groups.Find(5)->size());
  ASSERT_GT(top1, 2);
  EXPECT_EQ(HousingManager::Instance()->TotalLevel(), top1 + top2 + 0 + 2 + top5);
  EXPECT_EQ(HousingManager::Instance()->ScoreScale(), float(top1 + top2 + 2 + top5 + 1));
  nlohmann::json j = Stored();
  EXPECT_EQ(j["user_data"]["house"]["part_lv_1"], top1);
  EXPECT_EQ(j["user_data"]["house"]["part_lv_3"], 0);
}

TEST_F(AccountTest, DamagedRecordIsKeptAsideAndTheLaunchStartsClean) {
  const std::string damaged = R"({"id":"s1","user_data":{"user":{"coin":"lots"}}})";
  Prefs::SetString(AccountManager::PrefUserData, damaged);
  // The first place for damaged texts is already taken, so the new one has to go to the next,
  // "_2", without overwriting the older text.
  Prefs::SetString(AccountManager::PrefUserDataDamaged, "an older damaged text");
  account()->Initialize();
  // One bad field rejects the whole record: coin starts at 0, and the id "s1" is not carried over
  // into the new record either.
  EXPECT_EQ(account()->Coin(), 0);
  EXPECT_EQ(Prefs::GetString("User_Data_Damaged"), "an older damaged text");
  EXPECT_EQ(Prefs::GetString("User_Data_Damaged_2"), damaged);
  nlohmann::json j = Stored();
  EXPECT_EQ(j["id"], "");
  EXPECT_FALSE(j["user_data"]["stages"].empty());

  // The same damaged text read again is not stored twice.
  Prefs::SetString(AccountManager::PrefUserData, "{not json");
  account()->LocalLoadData();
  // Put back so that the second load meets the same text, whatever the first load left under the
  // key. It finds the copy already kept as "_3" and adds no "_4".
  Prefs::SetString(AccountManager::PrefUserData, "{not json");
  account()->LocalLoadData();
  EXPECT_EQ(Prefs::GetString("User_Data_Damaged_3"), "{not json");
  EXPECT_FALSE(Prefs::HasKey("User_Data_Damaged_4"));
}

// Damaged stored records through the launch's load: nothing crashes, a
// record that cannot be read is kept aside, an out-of-range number is
// clamped (and logged by its key path) while the rest of the record stays.
TEST_F(AccountTest, DamagedStoredRecordsLoad) {
  const std::string deep = R"({"a":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  const std::string deepInside =
      R"({"id":"s1","user_data":{"user":{"coin":40}},"x":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  struct Case {
    std::string stored;
    bool keptAside;
    int coin, highScore, totalLevel;
    const char* logged;  // a fragment of the warning, "" for none
  };
  const Case cases[] = {
      {deep, true, 0, 0, 0, "nested deeper than"},
      {deepInside, true, 0, 0, 0, "nested deeper than"},
      {R"({"id":"s1","user_data":{"user":{"coin":40,"score":900},"house":{"part_lv_1":2147483647}}})", false, 40, 900,
       10, "user_data.house.part_lv_1"},
      {R"({"id":"s1","user_data":{"user":{"coin":40,"score":900},"house":{"part_lv_2":99999,"part_lv_3":1}}})", false,
       40, 900, 9, "user_data.house.part_lv_2"},
      {R"({"id":"s1","user_data":{"user":{"coin":-5,"score":900},"house":{"part_lv_5":-2,"part_lv_4":6}}})", false, 0,
       900, 6, "user_data.user.coin"},
      {R"({"id":"s1","user_data":{"user":{"coin":40,"score":4294967296}}})", false, 40, ServerUserData::MaxCounter, 0,
       "user_data.user.score"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 120));
    // Fresh preferences: each case is a launch of its own (the managers'
    // lists are rebuilt from each record, nothing carried over).
    Prefs::DeleteAll();
    std::vector<std::string> logged;
    Log::SetSink([&](Log::Level, const std::string& line) { logged.push_back(line); });
    Prefs::SetString(AccountManager::PrefUserData, c.stored);
    account()->Initialize();
    Log::SetSink(nullptr);
    EXPECT_EQ(Prefs::HasKey(AccountManager::PrefUserDataDamaged), c.keptAside);
    if (c.keptAside) {
      EXPECT_TRUE(Prefs::GetString(AccountManager::PrefUserDataDamaged) == c.stored);
    }
    EXPECT_EQ(account()->Coin(), c.coin);
    EXPECT_EQ(account()->HighScore(), c.highScore);
    EXPECT_EQ(HousingManager::Instance()->TotalLevel(), c.totalLevel);
    EXPECT_EQ(HousingManager::Instance()->ScoreScale(), float(c.totalLevel + 1));
    nlohmann::json j = Stored();
    EXPECT_EQ(j["id"], c.keptAside ? "" : "s1");
    EXPECT_EQ(j["user_data"]["user"]["coin"], c.coin);
    int storedTotal = 0;
    for (const auto& [key, level] : j["user_data"]["house"].items()) storedTotal += level.get<int>();
    EXPECT_EQ(storedTotal, c.totalLevel) << j["user_data"]["house"].dump();
    bool found = false;
    for (const std::string& line : logged) found = found || line.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << "no log line with '" << c.logged << "'";
  }
}

// Without a housing table (the tables did not load) there is no maximum
// to check against: the saved levels are kept, never reset.
TEST_F(AccountTest, HouseLevelsKeptWithoutAHousingTable) {
  TableManager::Instance()->housingGroupList.clear();
  Prefs::SetString(AccountManager::PrefUserData, R"({"user_data":{"house":{"part_lv_1":3,"part_lv_5":2}}})");
  account()->Initialize();
  EXPECT_EQ(HousingManager::Instance()->TotalLevel(), 5);
  EXPECT_EQ(Stored()["user_data"]["house"]["part_lv_1"], 3);
  EXPECT_EQ(Stored()["user_data"]["house"]["part_lv_5"], 2);
}

// A record loaded earlier in this process is not brought back when the
// stored one is gone (the data reset) or unreadable: a new record starts.
TEST_F(AccountTest, LoadingAgainWithoutAReadableRecordStartsANewOne) {
  for (const char* stored : {"", "{not json"}) {
    Prefs::SetString(AccountManager::PrefUserData, R"({"id":"s1","user_data":{"user":{"coin":40,"score":900}}})");
    account()->Initialize();
    // Shows that the manager really holds 40 in memory. Without that, the 0 expected further down
    // would prove nothing.
    ASSERT_EQ(account()->Coin(), 40);
    Prefs::DeleteAll();
    // For the empty entry the key stays deleted, so one round has no record at all and the other
    // has an unreadable one.
    if (*stored) Prefs::SetString(AccountManager::PrefUserData, stored);
    account()->Initialize();
    EXPECT_EQ(account()->Coin(), 0) << "stored '" << stored << "'";
    EXPECT_EQ(account()->HighScore(), 0);
    EXPECT_EQ(Stored()["user_data"]["user"]["coin"], 0);
  }
}

TEST_F(AccountTest, StageResultsOnAFailedStage) {
  account()->Initialize();
  MissionManager* m = MissionManager::Instance();
  struct Case {
    int stage, distance, score;
    // Expected result of SetStageDistance: true only for the row whose 300 m reach the goal. The
    // last row returns false although the stage is already cleared.
    bool reachedGoal;
    int storedDistance, storedScore;
  };
  // Stage 10101 has its goal at 300 m; applied in order.
  const Case cases[] = {
      {10101, 120, 900, false, 120, 900},   // failed run: best values recorded
      {10101, 80, 400, false, 120, 900},    // worse run: unchanged
      {10101, 300, 1500, true, 300, 1500},  // clears
      {10101, 20, 10, false, 300, 1500},    // now played under its child id (itself)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m->SetStageDistance(c.stage, c.distance), c.reachedGoal) << c.distance;
    // False in each row, even where 900 or 1500 becomes the new best, so the result does not tell
    // whether a score was stored. The entry below does.
    EXPECT_FALSE(m->SetStageHighScore(c.stage, c.score));
    const auto& entry = m->MissionStageList()[0];
    ASSERT_EQ(entry.StageId(), 10101);
    EXPECT_EQ(entry.CurDistance(), c.storedDistance) << c.distance;
    EXPECT_EQ(entry.HighScore(), c.storedScore) << c.distance;
  }
}

TEST_F(AccountTest, MissionCountingAndFirstClearOnly) {
  account()->Initialize();
  MissionManager* m = MissionManager::Instance();
  // The return type is spelled out because a lambda would otherwise return a copy of the group. A
  // reference cannot be empty, so a missing chain records a failure and gives back the first
  // group.
  auto chain = [&](int type) -> const MissionManager::MissionDataGroup& {
    for (const auto& g : m->MissionDataList())
      if (g.Base()->type == type) return g;
    ADD_FAILURE() << "no chain " << type;
    return m->MissionDataList().front();
  };
  // perfect_count is the type that chain(4) looks up. A count of 9 leaves the chain running; 3
  // more make 12, which is past its goal and moves it to the reward state.
  m->ExecuteMission(int(MissionManager::MissionType::perfect_count), 9, true);
  EXPECT_EQ(chain(4).MissionState(), MissionManager::State::ing);
  m->ExecuteMission(int(MissionManager::MissionType::perfect_count), 3, true);
  EXPECT_EQ(chain(4).MissionState(), MissionManager::State::reward);
  EXPECT_EQ(chain(4).Count(), 12);  // overshoot kept

  // The first clear of 10101 counts; after it is stored, a second clear does not.
  m->ExecuteMission(5, 10101, 1, true);
  EXPECT_EQ(chain(5).Count(), 1);
  // 300 m is the goal of stage 10101, so this stores it as cleared. The order matters: had the
  // distance been stored before the first ExecuteMission, that clear would not have counted.
  m->SetStageDistance(10101, 300);
  m->ExecuteMission(5, 10101, 1, true);
  EXPECT_EQ(chain(5).Count(), 1);
}

TEST_F(AccountTest, AMissionCountAtTheTopOfItsRangeStaysThere) {
  // A stored count as high as the record holds (an edited or very old record).
  Prefs::SetString(AccountManager::PrefUserData,
                   R"({"id":"m1","user_data":{"missions":[{"mission_type_id":4,"current_mission_id":1401,)"
                   R"("state":"ing","count":2147483647}]}})");
  account()->Initialize();
  MissionManager* m = MissionManager::Instance();
  m->ExecuteMission(int(MissionManager::MissionType::perfect_count), 20, true);
  const auto& list = m->MissionDataList();
  auto chain = std::find_if(list.begin(), list.end(), [](const auto& g) { return g.Base()->type == 4; });
  ASSERT_NE(chain, list.end());
  EXPECT_EQ(chain->Count(), ServerUserData::MaxCounter);
  EXPECT_EQ(chain->MissionState(), MissionManager::State::reward);
}

// The title's data reset inside one process: a played record, the reset
// (every preference deleted), the tutorial run (no account), then the
// Initialize of its result. The new record's lists are built once, the
// house is the new record's, and no entry refers past the new record.
TEST_F(AccountTest, DataResetInOneProcessRebuildsEverythingOnce) {
  const auto& groups = TableManager::Instance()->stageGroupList;
  size_t roots = 0;
  for (const auto& row : TableManager::Instance()->missionList.Data) roots += row.parent == 0;
  MissionManager* m = MissionManager::Instance();
  HousingManager* h = HousingManager::Instance();
  // Saved stages beyond the table's (an unknown one, one saved twice) make
  // the old lists longer than the new record.
  Prefs::SetString(AccountManager::PrefUserData,
                   R"({"id":"s1","user_data":{"user":{"coin":40},"house":{"part_lv_1":2,"part_lv_5":1},)"
                   R"("stages":[{"stage_id":99999,"cur_dist":5},{"stage_id":10201,"cur_dist":10},)"
                   R"({"stage_id":10201,"cur_dist":30,"score":7}]}})");
  account()->Initialize();
  ASSERT_EQ(m->MissionStageList().size(), groups.size() - 1);
  ASSERT_EQ(Stored()["user_data"]["stages"].size(), groups.size() - 1);  // the unknown stage is dropped
  EXPECT_EQ(account()->FindStage(10201)->cur_dist, 30);                // saved twice: the best kept
  EXPECT_EQ(h->TotalLevel(), 3);

  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    Prefs::DeleteAll();  // the title's data reset
    account()->Initialize();
    nlohmann::json j = Stored();
    EXPECT_EQ(m->MissionStageList().size(), groups.size() - 1);
    EXPECT_EQ(m->MissionDataList().size(), roots);
    EXPECT_EQ(j["user_data"]["stages"].size(), groups.size() - 1);
    EXPECT_EQ(j["user_data"]["missions"].size(), roots);
    EXPECT_EQ(j["user_data"]["house"], (nlohmann::json{{"part_lv_1", 0}, {"part_lv_2", 0}, {"part_lv_3", 0},
                                                       {"part_lv_4", 0}, {"part_lv_5", 0}}));
    EXPECT_EQ(h->TotalLevel(), 0);
    EXPECT_EQ(h->ScoreScale(), 1.0f);
    EXPECT_EQ(account()->Coin(), 0);
    // Every entry resolves to the new record's (AddressSanitizer: no read past its end).
    for (const auto& entry : m->MissionStageList()) {
      ASSERT_NE(account()->FindStage(entry.StageId()), nullptr) << entry.StageId();
      EXPECT_EQ(entry.CurDistance(), 0);
    }
    for (const auto& chain : m->MissionDataList()) ASSERT_NE(account()->FindMission(chain.typeId), nullptr);
    // The last entry of the old, longer list is a stage the new record has too.
    EXPECT_TRUE(m->SetStageDistance(m->MissionStageList().back().CurrentStageId(), 1'000'000));
    EXPECT_EQ(account()->FindStage(m->MissionStageList().back().StageId())->cur_dist, 1'000'000);
  }
}

// The account's managers exist only once set up: reached before, they log
// one error and the caller's step does nothing.
TEST_F(AccountTest, ManagersAreNotMadeOnFirstUse) {
  GameObject::Destroy(MissionManager::Instance()->gameObject());
  GameObject::Destroy(HousingManager::Instance()->gameObject());
  GameObject::Destroy(account()->gameObject());
  Step();
  std::vector<std::string> logged;
  Log::SetSink([&](Log::Level, const std::string& line) { logged.push_back(line); });
  EXPECT_EQ(AccountManager::Instance(), nullptr);
  EXPECT_EQ(AccountManager::Instance(), nullptr);
  EXPECT_EQ(MissionManager::Instance(), nullptr);
  Log::SetSink(nullptr);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("AccountManager: used before it was set up"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("MissionManager"), std::string::npos) << logged[1];
  AccountManager::SetUp();
  ASSERT_NE(AccountManager::Instance(), nullptr);
  account()->Initialize();
  EXPECT_FALSE(MissionManager::Instance()->MissionStageList().empty());
}

// A record damaged in the stored file while the last good preferences copy
// still holds a readable one: that one is loaded, the damaged text kept
// aside, and one line says both; without a readable copy a new record.
TEST_F(AccountTest, DamagedRecordLoadsTheLastGoodCopy) {
  const std::string good = R"({"id":"g1","user_data":{"user":{"coin":77,"score":500},"house":{"part_lv_2":1}}})";
  struct Case {
    const char* what;
    std::string backupRecord;  // "User_Data" of prefs.json.bak; empty: no copy
    int coin;
    const char* logged;
  };
  const Case cases[] = {
      {"a good copy", good, 77, "loaded the one of the last good preferences copy"},
      {"a copy as damaged", "{not json", 0, "starting from a new record"},
      {"no copy", "", 0, "starting from a new record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    auto write = [&](const std::string& file, const std::string& record) {
      std::ofstream(dataDir + "/" + file) << nlohmann::json{{"User_Data", {{"string", record}}}}.dump();
    };
    write("prefs.json", "{not json");
    if (!c.backupRecord.empty()) write("prefs.json.bak", c.backupRecord);
    Prefs::Load(dataDir);
    std::vector<std::string> logged;
    Log::SetSink([&](Log::Level level, const std::string& line) {
      if (level == Log::Level::Error) logged.push_back(line);
    });
    account()->Initialize();
    Log::SetSink(nullptr);
    EXPECT_EQ(account()->Coin(), c.coin);
    EXPECT_EQ(HousingManager::Instance()->TotalLevel(), c.coin ? 1 : 0);
    EXPECT_EQ(Prefs::GetString(AccountManager::PrefUserDataDamaged), "{not json");
    EXPECT_EQ(Stored()["user_data"]["user"]["coin"], c.coin);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("kept as 'User_Data_Damaged'"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
  }
}

// The wallet's spending: only a token the balance covers, exact names; an
// absent second price (empty name, 0) is paid trivially.
TEST_F(AccountTest, SpendTokenOnlyWhatTheBalanceHolds) {
  account()->AddToken("coin", 100);
  account()->AddToken("gem_3", 5);
  struct Case {
    const char* type;
    int amount;
    bool paid;
    int coin, gem3;
  };
  const Case cases[] = {
      {"coin", 30, true, 70, 5},   {"coin", 71, false, 70, 5}, {"coin", 70, true, 0, 5},
      {"gem_3", 6, false, 0, 5},   {"gem_3", 5, true, 0, 0},   {"Coin", 0, false, 0, 0},
      {"gem_7", 0, false, 0, 0},   {"", 0, true, 0, 0},        {"", 1, false, 0, 0},
      {"coin", -5, false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(account()->SpendToken(c.type, c.amount), c.paid) << c.type << " " << c.amount;
    EXPECT_EQ(account()->GetToken("coin"), c.coin) << c.type << " " << c.amount;
    EXPECT_EQ(account()->GetToken("gem_3"), c.gem3) << c.type << " " << c.amount;
  }
  EXPECT_EQ(account()->GetToken("gem_9"), 0);
}

// The costume list's order: first price, then second, then table order.
class CostumeOrderTest : public AccountFixture {
  void AddTestRows(TableManager& t) override {
    ASSERT_FALSE(t.costumeList
                     .SetRow("1,a,a,0,coin,300,,0\n2,b,b,0,coin,100,gem_1,5\n3,c,c,0,coin,100,gem_1,2\n"
                             "4,d,d,0,coin,0,,0\n5,e,e,0,gem_2,100,gem_1,2\n6,f,f,0,coin,0,,0\n")
                     .has_value());
  }
};

TEST_F(CostumeOrderTest, CostumesInPriceOrderIsStable) {
  std::vector<int> ids;
  for (const costumeRow* row : AccountManager::CostumesInPriceOrder()) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<int>{4, 6, 3, 5, 2, 1}));
  AccountManager::Instance()->SetPlayerEquip(*TableManager::Instance()->costumeList.GetRow(5));
  AccountManager::Instance()->SetPlayerEquip(*TableManager::Instance()->costumeList.GetRow(3));
  EXPECT_EQ(AccountManager::Instance()->PlayerEquipList(), std::vector<int>{3});
  EXPECT_EQ(AccountManager::Instance()->Player_Equipped_Item(), 0);
}

// The costume list is rebuilt with the record: price order, ownership from
// the saved items (an id without a row has no entry), nothing kept from the
// record before a data reset.
TEST_F(CostumeOrderTest, ItemListIsRebuiltWithTheRecord) {
  AccountManager* account = AccountManager::Instance();
  auto owned = [&] {
    std::vector<std::pair<int, bool>> list;
    for (const CostumeItemData& item : account->ItemList()) list.emplace_back(item.Id(), item.IsHas());
    return list;
  };
  Prefs::SetString(AccountManager::PrefUserData,
                   R"({"user_data":{"items":[{"item_id":2,"count":1},{"item_id":99,"count":1}]}})");
  account->Initialize();
  EXPECT_EQ(owned(), (std::vector<std::pair<int, bool>>{{4, false}, {6, false}, {3, false}, {5, false}, {2, true},
                                                         {1, false}}));
  ASSERT_NE(account->FindItemData(5), nullptr);
  EXPECT_EQ(account->FindItemData(99), nullptr);
  Prefs::DeleteAll();
  account->Initialize();
  EXPECT_EQ(owned(), (std::vector<std::pair<int, bool>>{{4, false}, {6, false}, {3, false}, {5, false}, {2, false},
                                                         {1, false}}));
}

}  // namespace
