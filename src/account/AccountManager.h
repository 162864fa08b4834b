#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "account/CostumeItemData.h"
#include "account/ServerUserData.h"
#include "core/SetUpSingleton.h"
#include "platform/Task.h"

struct costumeRow;

// Owner of the player's progress: the one save record, kept as JSON text in
// the stored preference "User_Data", read once per launch and rewritten
// whole at every save point. Nothing else writes the record: every change
// is one of the typed operations below (wallet, best score, stage progress,
// mission state, house levels, costume ownership), in memory until the
// caller's save point calls LocalSaveData. The lists derived from the record
// (stage entries and mission chains of MissionManager, house levels of
// HousingManager, the costume list here) are rebuilt by one routine
// whenever the record is replaced; they keep ids, never places in the
// record.
// Set up by Game::Install (SetUp creates the account's managers too); main
// thread only.
class AccountManager : public SetUpSingleton<AccountManager> {
 public:
  static constexpr const char* PrefUserData = "User_Data";
  // Where a stored record that cannot be read is kept ("User_Data_Damaged",
  // then "_2", "_3", ... when that is taken), so no progress is ever lost.
  static constexpr const char* PrefUserDataDamaged = "User_Data_Damaged";
  // Housing parts of the record: part_lv_1 ... part_lv_5.
  static constexpr int HousePartCount = 5;

  // Sound option flags of the settings popup; not saved, true every launch.
  struct OptionData {
    bool bgm = true;
    bool se = true;
  };

  // An amount of one token ("coin", "gem_1" ... "gem_6").
  struct TokenAmount {
    std::string type;
    int value = 0;
    bool operator==(const TokenAmount&) const = default;
  };

  // A finished run, as the result popup receives it.
  struct RunResult {
    int stageIndex = 0;      // the stage the run was played and reported under
    int totalScore = 0;      // the run's score, house multiplier included
    int distance = 0;        // metres travelled
    int coins = 0;           // coins collected, bonus included
    int perfectCount = 0;    // PERFECT smashes
    std::vector<int> boxes;  // hero id of every box collected, in order
  };

  // Creates the account and the managers whose state it rebuilds
  // (MissionManager, HousingManager) under the holder of managers. A second
  // call changes nothing.
  static void SetUp();

  // True when the stored preferences hold a non-empty "User_Data" text.
  bool CheckSaveData() const;
  // Clears the IsFirst flag, then LocalLoadData.
  void Initialize();
  // Reads the stored record (a new one when none is stored), rebuilds the
  // stage entries, mission chains and house levels from it and saves. A
  // stored text that cannot be read is kept aside, logged, and the launch
  // starts from the record of the last good preferences generation when
  // that one reads, else from a new record; a number out of range is
  // clamped and logged by its key path, the rest of the record kept.
  void LocalLoadData();
  // Writes the record to "User_Data" as compact JSON. The text is made on
  // the calling thread (well under a millisecond for a full record); the
  // preferences write it to disk without holding up the frame.
  void LocalSaveData();
  // Makes `record` the save record (a download from the save server, a
  // test) and rebuilds everything derived from it. Does not save.
  void ReplaceRecord(ServerUserData record);
  // The save server exchange (SaveServerClient), each a frame task of the account.
  TaskHandle LoadData();
  TaskHandle SaveData();
  // The server's own fields after an upload it took; saved.
  void SetServerStamps(const std::string& id, const std::string& updateAt, const std::string& createAt);

  // Wallet. AddToken adds `value` (may be negative) to the balance named
  // "coin" or "gem_1" ... "gem_6" (exact case); any other name changes nothing.
  void AddToken(std::string_view type, int value);
  // Takes `amount` (>= 0) from the balance named `type` when it holds that
  // much: true. False, changing nothing, when it is short or the name is
  // not a token. An empty name with amount 0 (an absent second price) is
  // paid trivially: true.
  bool SpendToken(std::string_view type, int amount);
  // The balance named `type`; 0 for a name that is not a token.
  int GetToken(std::string_view type) const;
  // Each adds to one balance and clamps it into 0 ... ServerUserData::MaxCounter.
  void AddCoin(int value);
  void AddGem1(int value);
  void AddGem2(int value);
  void AddGem3(int value);
  void AddGem4(int value);
  void AddGem5(int value);
  void AddGem6(int value);
  // Stores `score` as the best score when strictly greater.
  void SetHighScore(int score);

  // Stage progress, by stage group id.
  const ServerUserData::Stage* FindStage(int stageId) const;
  // Adds a zeroed entry for `stageId` unless the record has one.
  void AddStage(int stageId);
  // Store the value when the record has the stage and it is greater than
  // the stored one; true when stored.
  bool SetStageDistance(int stageId, int distance);
  bool SetStageScore(int stageId, int score);
  // Drops the entry of `stageId` (a stage the tables no longer have).
  void RemoveStage(int stageId);

  // Mission chains, by chain type (MissionManager::MissionType value).
  const ServerUserData::Mission* FindMission(int missionTypeId) const;
  // Replaces the chain of `mission.mission_type_id`, or adds it when the
  // record has none; the count is clamped into 0 ... MaxCounter.
  void SetMission(const ServerUserData::Mission& mission);
  // Drops the chain of `missionTypeId` (a chain the tables can no longer start).
  void RemoveMission(int missionTypeId);

  // House levels, by part 1 ... 5; other parts read 0 and change nothing.
  int HouseLevel(int part) const;
  void SetHouseLevel(int part, int level);

  // Costume ownership and the worn costume.
  bool HasItem(int itemId) const;
  // Records `itemId` as bought (once).
  void AddItem(int itemId);
  void SetEquipId(int costumeId);
  // Dresses the player character in `row` (PlayerEquipList holds only its
  // id); the saved equip_id is unchanged.
  void SetPlayerEquip(const costumeRow& row);
  // The costume table's rows in the costume list's order: by first price
  // ascending, ties by second price, remaining ties in table order.
  static std::vector<const costumeRow*> CostumesInPriceOrder();
  // One entry per costume row, in that order, owned when the record's items
  // hold its id (the default costumes always). Rebuilt with the record, so
  // observers keep costume ids, not entries.
  const std::vector<CostumeItemData>& ItemList() const { return itemList; }
  // Moves the owned costumes in front of the others, each part keeping its
  // order; the list stays in that order (the costume menu runs it each time
  // it is built).
  void MoveOwnedItemsFirst();
  // The entry of costume `id` (for buying it), nullptr when there is none.
  CostumeItemData* FindItemData(int id);

  // Settles a finished run in one step: best score, the coins and the gems
  // of the opened boxes paid, the stage's best distance and score, the
  // perfect-count mission; then saves. Returns the gems paid, one per box
  // that opened into one, in box order, for the popup to show.
  std::vector<TokenAmount> SettleRun(const RunResult& run);
  // Pays every amount (the doubled result, a lucky box), then saves.
  void PayReward(const std::vector<TokenAmount>& reward);
  // What the boxes open into: per box (a hero id whose drop is a gem) its
  // gem token and amount, in box order; other boxes give nothing.
  static std::vector<TokenAmount> OpenBoxes(const std::vector<int>& boxes);

  int Coin() const { return m_userData.user_data.user.coin; }
  int Gem1() const { return m_userData.user_data.user.gem_1; }
  int Gem2() const { return m_userData.user_data.user.gem_2; }
  int Gem3() const { return m_userData.user_data.user.gem_3; }
  int Gem4() const { return m_userData.user_data.user.gem_4; }
  int Gem5() const { return m_userData.user_data.user.gem_5; }
  int Gem6() const { return m_userData.user_data.user.gem_6; }
  int HighScore() const { return m_userData.user_data.user.score; }
  int Player_Equipped_Item() const { return m_userData.user_data.user.equip_id; }
  // The player's level; passed as the hero level of the run's player actor.
  int level() const { return m_level; }

  // Costume ids the player's character wears (at most one); empty until a
  // costume is put on: the run then dresses the default costume.
  const std::vector<int>& PlayerEquipList() const { return playerEquipList; }
  // The costume tried on in the costume screen without being owned (at
  // most one); SetTempPlayerEquip(0) takes it off.
  const std::vector<int>& TempPlayerEquipList() const { return tempPlayerEquipList; }
  void SetTempPlayerEquip(int costumeId);

  // First call after Initialize: false (and remembers it); later calls: true.
  bool IsFirst();

  // The record, read only; every change goes through the operations above.
  const ServerUserData& UserData() const { return m_userData; }

  OptionData Setting;

 private:
  // Adds and clamps into 0 ... ServerUserData::MaxCounter.
  static void Add(int32_t& balance, int value);
  // The balance field named `type`, nullptr for a name that is not a token.
  int32_t* TokenField(std::string_view type);
  ServerUserData::Stage* EditStage(int stageId);
  // The one routine that derives the stage entries, mission chains and
  // house levels from the record; run whenever the record is replaced.
  void RebuildFromRecord();
  // The record of the last good preferences generation, when it reads.
  bool ReadLastGoodRecord(const std::string& damagedText, ServerUserData& out);
  // Keeps `text` under a free "User_Data_Damaged..." key; returns the key.
  std::string KeepDamagedRecord(const std::string& text);

  ServerUserData m_userData;
  int m_level = 1;
  bool m_isFirst = false;
  std::vector<int> playerEquipList;
  std::vector<int> tempPlayerEquipList;
  std::vector<CostumeItemData> itemList;
};
