#include "account/AccountManager.h"

#include <vector>

#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "data/costumeRow.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

bool AccountManager::CheckSaveData() const { return !Prefs::GetString(PrefUserData, "").empty(); }

void AccountManager::Initialize() {
  m_isFirst = false;
  LocalLoadData();
}

void AccountManager::LocalLoadData() {
  std::string text = Prefs::GetString(PrefUserData, "");
  Log::Info("LocalLoadData : ", text);
  // No stored record (a first launch, or after the data reset) and an
  // unreadable one both start a new record: what an earlier load of this
  // process left in memory must not come back.
  ServerUserData read;
  std::string error;
  std::vector<std::string> clamped;
  if (!text.empty() && !ServerUserData::FromJson(text, read, error, &clamped)) {
    KeepDamagedRecord(text, error);
    read = ServerUserData{};
  }
  for (const std::string& note : clamped) Log::Warn("User_Data: ", note);
  m_userData = std::move(read);

  MissionManager* missions = MissionManager::Instance();
  if (!m_userData.user_data.stages.empty())
    missions->LoadStageDataBySaveData();
  else
    missions->InitializeStage();
  if (!m_userData.user_data.missions.empty())
    missions->LoadMissionBySaveData();
  else
    missions->InitializeMissions();
  HousingManager::Instance()->LoadHousingLevelBySaveData();
  // The costume list is built by the costume manager of the account.
  LocalSaveData();
}

void AccountManager::KeepDamagedRecord(const std::string& text, const std::string& error) {
  std::string key = PrefUserDataDamaged;
  for (int n = 2; Prefs::HasKey(key) && Prefs::GetString(key) != text; ++n)
    key = std::string(PrefUserDataDamaged) + "_" + std::to_string(n);
  Prefs::SetString(key, text);
  Log::Error("User_Data: the stored save record cannot be read (", error, "); kept as '", key,
             "', starting from a new record");
}

void AccountManager::LocalSaveData() { Prefs::SetString(PrefUserData, m_userData.ToJson()); }

void AccountManager::AddToken(std::string_view type, int value) {
  if (type == "coin")
    AddCoin(value);
  else if (type == "gem_1")
    AddGem1(value);
  else if (type == "gem_2")
    AddGem2(value);
  else if (type == "gem_3")
    AddGem3(value);
  else if (type == "gem_4")
    AddGem4(value);
  else if (type == "gem_5")
    AddGem5(value);
  else if (type == "gem_6")
    AddGem6(value);
}

void AccountManager::Add(int32_t& balance, int value) {
  // Summed in 64 bits so a huge reward saturates instead of wrapping negative.
  balance = ServerUserData::ClampCounter(int64_t(balance) + value);
}

void AccountManager::AddCoin(int value) { Add(m_userData.user_data.user.coin, value); }
void AccountManager::AddGem1(int value) { Add(m_userData.user_data.user.gem_1, value); }
void AccountManager::AddGem2(int value) { Add(m_userData.user_data.user.gem_2, value); }
void AccountManager::AddGem3(int value) { Add(m_userData.user_data.user.gem_3, value); }
void AccountManager::AddGem4(int value) { Add(m_userData.user_data.user.gem_4, value); }
void AccountManager::AddGem5(int value) { Add(m_userData.user_data.user.gem_5, value); }
void AccountManager::AddGem6(int value) { Add(m_userData.user_data.user.gem_6, value); }

void AccountManager::SetHighScore(int score) {
  if (score > m_userData.user_data.user.score) m_userData.user_data.user.score = ServerUserData::ClampCounter(score);
}

bool AccountManager::IsFirst() {
  if (!m_isFirst) {
    m_isFirst = true;
    return false;
  }
  return true;
}

int AccountManager::GetToken(std::string_view type) const {
  const ServerUserData::User& u = m_userData.user_data.user;
  if (type == "coin") return u.coin;
  if (type == "gem_1") return u.gem_1;
  if (type == "gem_2") return u.gem_2;
  if (type == "gem_3") return u.gem_3;
  if (type == "gem_4") return u.gem_4;
  if (type == "gem_5") return u.gem_5;
  if (type == "gem_6") return u.gem_6;
  return 0;
}

namespace {
int32_t* HousePart(ServerUserData::House& h, int part) {
  switch (part) {
    case 1: return &h.part_lv_1;
    case 2: return &h.part_lv_2;
    case 3: return &h.part_lv_3;
    case 4: return &h.part_lv_4;
    case 5: return &h.part_lv_5;
    default: return nullptr;
  }
}
}  // namespace

int AccountManager::HouseLevel(int part) const {
  int32_t* level = HousePart(const_cast<ServerUserData::House&>(m_userData.user_data.house), part);
  return level ? *level : 0;
}

void AccountManager::SetHouseLevel(int part, int level) {
  if (int32_t* field = HousePart(m_userData.user_data.house, part)) *field = ServerUserData::ClampCounter(level);
}

bool AccountManager::HasItem(int itemId) const {
  for (const ServerUserData::Item& item : m_userData.user_data.items)
    if (item.item_id == itemId) return true;
  return false;
}

void AccountManager::AddItem(int itemId) {
  if (!HasItem(itemId)) m_userData.user_data.items.push_back({itemId, 1});
}

void AccountManager::SetEquipId(int costumeId) { m_userData.user_data.user.equip_id = costumeId; }

void AccountManager::SetPlayerEquip(const costumeRow& row) { playerEquipList = {row.id}; }
