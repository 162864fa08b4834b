#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "account/ServerUserData.h"
#include "core/MonoSingleton.h"

struct costumeRow;

// Owner of the player's progress: one save record kept as JSON text in the
// stored preference "User_Data", read once per launch and rewritten whole
// at every save point. Balance changes stay in memory until the caller's
// save point calls LocalSaveData. Main thread only.
class AccountManager : public MonoSingleton<AccountManager> {
 public:
  static constexpr const char* PrefUserData = "User_Data";
  // Where a stored record that cannot be read is kept ("User_Data_Damaged",
  // then "_2", "_3", ... when that is taken), so no progress is ever lost.
  static constexpr const char* PrefUserDataDamaged = "User_Data_Damaged";

  // Sound option flags of the settings popup; not saved, true every launch.
  struct OptionData {
    bool bgm = true;
    bool se = true;
  };

  // True when the stored preferences hold a non-empty "User_Data" text.
  bool CheckSaveData() const;
  // Clears the IsFirst flag, then LocalLoadData.
  void Initialize();
  // Reads the stored record (a new one when none is stored), builds the
  // stage entries, mission chains and house levels from it and saves. A
  // stored text that cannot be read is kept aside, logged, and the launch
  // starts from a new record; a number out of range is clamped and logged
  // by its key path, the rest of the record kept.
  void LocalLoadData();
  // Writes the record to "User_Data" as compact JSON.
  void LocalSaveData();

  // Adds `value` (may be negative) to the balance named "coin" or "gem_1"
  // ... "gem_6" (exact case); any other name changes nothing.
  void AddToken(std::string_view type, int value);
  // Each adds to one balance and clamps it into 0 ... ServerUserData::MaxCounter.
  void AddCoin(int value);
  void AddGem1(int value);
  void AddGem2(int value);
  void AddGem3(int value);
  void AddGem4(int value);
  void AddGem5(int value);
  void AddGem6(int value);
  // The balance named `type`; 0 for a name that is not a token.
  int GetToken(std::string_view type) const;
  // Stores `score` as the best score when strictly greater.
  void SetHighScore(int score);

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

  // Costume ids the player's character wears (the last decides the skeleton);
  // empty until the save record is read: the run then dresses the default costume.
  const std::vector<int>& PlayerEquipList() const { return playerEquipList; }
  // The costume tried on in the costume screen without being owned (at most one).
  std::vector<int> tempPlayerEquipList;

  // First call after Initialize: false (and remembers it); later calls: true.
  bool IsFirst();

  const ServerUserData& UserData() const { return m_userData; }
  // The record for the account's own managers (missions, housing, costumes)
  // that keep their saved state inside it.
  ServerUserData& EditUserData() { return m_userData; }

  OptionData Setting;

 private:
  // Adds and clamps into 0 ... ServerUserData::MaxCounter.
  static void Add(int32_t& balance, int value);
  void KeepDamagedRecord(const std::string& text, const std::string& error);

  ServerUserData m_userData;
  int m_level = 1;
  bool m_isFirst = false;
  std::vector<int> playerEquipList;
};
