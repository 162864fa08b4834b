/*
 * Owns the player's save record in memory and offers the edits the game makes to it. Initialize
 * reads the stored JSON, ReplaceRecord swaps the record in, and RebuildFromRecord refreshes what
 * is derived from it: the mission and housing managers and the costume list. The small setters
 * change memory only; the change is kept after a LocalSaveData, which SettleRun, PayReward and
 * SetServerStamps do themselves. Pointers from the Find and Edit methods reach into vectors, so
 * use them before the next add, removal or rebuild.
 */
#include "account/AccountManager.h"

#include <algorithm>
#include <vector>

#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "account/SaveServerClient.h"
#include "data/TableManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "ui/GlobalUtils.h"

void AccountManager::SetUp() {
  SetUpSingleton<AccountManager>::SetUp();
  MissionManager::SetUp();
  HousingManager::SetUp();
}

// Tells only whether a text is stored, not whether it can be read. LocalLoadData always writes one
// back, so this can reveal a first launch only before Initialize.
bool AccountManager::CheckSaveData() const { return !Prefs::GetString(PrefUserData, "").empty(); }

void AccountManager::Initialize() {
  m_isFirst = false;
  LocalLoadData();
}

void AccountManager::LocalLoadData() {
  std::string text = Prefs::GetString(PrefUserData, "");
  Log::Info("LocalLoadData : ", text);
  // No stored record (a first launch, or after the data reset) and an
  // unreadable one both start over: what an earlier load of this process
  // left in memory must not come back.
  ServerUserData read;
  std::string error;
  std::vector<std::string> clamped;
  if (!text.empty() && !ServerUserData::FromJson(text, read, error, &clamped)) {
    // The damaged text is put aside first, because the save at the end of this method overwrites
    // its key.
    const std::string kept = KeepDamagedRecord(text);
    clamped.clear();
    // A failed parse may have filled part of read, so it starts afresh; it stays a new record if
    // no backup can be read.
    read = ServerUserData{};
    const bool earlier = ReadLastGoodRecord(text, read);
    Log::Error("User_Data: the stored save record cannot be read (", error, "); kept as '", kept, "', ",
               earlier ? "loaded the one of the last good preferences copy " + Prefs::BackupPath()
                       : std::string("starting from a new record"));
  }
  for (const std::string& note : clamped) Log::Warn("User_Data: ", note);
  ReplaceRecord(std::move(read));
  LocalSaveData();
}

bool AccountManager::ReadLastGoodRecord(const std::string& damagedText, ServerUserData& out) {
  std::string text;
  if (!Prefs::ReadBackupString(PrefUserData, text) || text.empty() || text == damagedText) return false;
  std::string error;
  std::vector<std::string> clamped;
  ServerUserData read;
  if (!ServerUserData::FromJson(text, read, error, &clamped)) return false;
  for (const std::string& note : clamped) Log::Warn("User_Data of ", Prefs::BackupPath(), ": ", note);
  // out changes only on success; the caller relies on its blank record otherwise.
  out = std::move(read);
  return true;
}

std::string AccountManager::KeepDamagedRecord(const std::string& text) {
  std::string key = PrefUserDataDamaged;
  // Looks for a free key or one already holding this text: the plain key, then _2, _3 and so on.
  // Earlier damaged records are never overwritten, and loading the same one twice makes no second
  // copy.
  for (int n = 2; Prefs::HasKey(key) && Prefs::GetString(key) != text; ++n)
    key = std::string(PrefUserDataDamaged) + "_" + std::to_string(n);
  Prefs::SetString(key, text);
  return key;
}

void AccountManager::ReplaceRecord(ServerUserData record) {
  m_userData = std::move(record);
  RebuildFromRecord();
}

void AccountManager::RebuildFromRecord() {
  // A record written before chains and stages were kept by id may hold one
  // twice; the first entry wins (for stages the better progress of both),
  // so nothing derived from it is doubled.
  ServerUserData::Data& data = m_userData.user_data;
  std::vector<ServerUserData::Stage> stages;
  for (const ServerUserData::Stage& s : data.stages) {
    auto it = std::find_if(stages.begin(), stages.end(), [&](const auto& k) { return k.stage_id == s.stage_id; });
    if (it == stages.end()) {
      stages.push_back(s);
      continue;
    }
    Log::Warn("User_Data: stage ", s.stage_id, " is saved twice; kept once");
    // Entries with distance 300, score 50 and distance 200, score 80 merge into 300 and 80.
    it->cur_dist = std::max(it->cur_dist, s.cur_dist);
    it->score = std::max(it->score, s.score);
  }
  data.stages = std::move(stages);
  std::vector<ServerUserData::Mission> missions;
  for (const ServerUserData::Mission& m : data.missions) {
    if (std::any_of(missions.begin(), missions.end(),
                    [&](const auto& k) { return k.mission_type_id == m.mission_type_id; })) {
      Log::Warn("User_Data: mission chain ", m.mission_type_id, " is saved twice; the first kept");
      continue;
    }
    missions.push_back(m);
  }
  data.missions = std::move(missions);

  // The managers are told to load only now that duplicates are gone; either may not exist yet.
  if (MissionManager* m = MissionManager::Instance()) {
    m->LoadStageDataBySaveData();
    m->LoadMissionBySaveData();
  }
  if (HousingManager* h = HousingManager::Instance()) h->LoadHousingLevelBySaveData();
  itemList.clear();
  for (const costumeRow* row : CostumesInPriceOrder())
    itemList.emplace_back(CostumeServerData(row->id, HasItem(row->id)));
  playerEquipList.clear();
  tempPlayerEquipList.clear();
}

void AccountManager::LocalSaveData() { Prefs::SetString(PrefUserData, m_userData.ToJson()); }

// nullptr for a type that is no balance. AddToken then does nothing, SpendToken refuses and
// GetToken gives 0.
int32_t* AccountManager::TokenField(std::string_view type) {
  ServerUserData::User& u = m_userData.user_data.user;
  if (type == "coin") return &u.coin;
  if (type == "gem_1") return &u.gem_1;
  if (type == "gem_2") return &u.gem_2;
  if (type == "gem_3") return &u.gem_3;
  if (type == "gem_4") return &u.gem_4;
  if (type == "gem_5") return &u.gem_5;
  if (type == "gem_6") return &u.gem_6;
  return nullptr;
}

void AccountManager::AddToken(std::string_view type, int value) {
  if (int32_t* balance = TokenField(type)) Add(*balance, value);
}

// Pays in full or not at all: with 100 held, 100 succeeds and leaves 0, while 101 returns false
// and changes nothing. A negative amount is refused, as subtracting it would add.
bool AccountManager::SpendToken(std::string_view type, int amount) {
  if (amount < 0) return false;
  // A price of zero with no token named counts as paid; zero of an unknown token does not.
  if (amount == 0 && type.empty()) return true;
  int32_t* balance = TokenField(type);
  if (!balance || *balance < amount) return false;
  *balance -= amount;
  return true;
}

int AccountManager::GetToken(std::string_view type) const {
  int32_t* balance = const_cast<AccountManager*>(this)->TokenField(type);
  return balance ? *balance : 0;
}

// 2,000,000,000 twice makes 4,000,000,000, which 32 bits would turn into -294,967,296.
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

const ServerUserData::Stage* AccountManager::FindStage(int stageId) const {
  return const_cast<AccountManager*>(this)->EditStage(stageId);
}

ServerUserData::Stage* AccountManager::EditStage(int stageId) {
  auto& stages = m_userData.user_data.stages;
  auto it = std::find_if(stages.begin(), stages.end(), [&](const auto& s) { return s.stage_id == stageId; });
  return it == stages.end() ? nullptr : &*it;
}

// A stage already in the record keeps its progress, which also keeps ids unique.
void AccountManager::AddStage(int stageId) {
  if (!FindStage(stageId)) m_userData.user_data.stages.push_back(ServerUserData::Stage{stageId, 0, 0});
}

// True only for a new best: with 300 stored, 300 returns false and 301 is kept. A stage must have
// been added first, as none is created here.
bool AccountManager::SetStageDistance(int stageId, int distance) {
  ServerUserData::Stage* s = EditStage(stageId);
  if (!s || distance <= s->cur_dist) return false;
  s->cur_dist = ServerUserData::ClampCounter(distance);
  return true;
}

void AccountManager::RemoveStage(int stageId) {
  std::erase_if(m_userData.user_data.stages, [&](const auto& s) { return s.stage_id == stageId; });
}

bool AccountManager::SetStageScore(int stageId, int score) {
  ServerUserData::Stage* s = EditStage(stageId);
  if (!s || score <= s->score) return false;
  s->score = ServerUserData::ClampCounter(score);
  return true;
}

const ServerUserData::Mission* AccountManager::FindMission(int missionTypeId) const {
  const auto& missions = m_userData.user_data.missions;
  auto it = std::find_if(missions.begin(), missions.end(),
                         [&](const auto& m) { return m.mission_type_id == missionTypeId; });
  return it == missions.end() ? nullptr : &*it;
}

void AccountManager::RemoveMission(int missionTypeId) {
  std::erase_if(m_userData.user_data.missions, [&](const auto& m) { return m.mission_type_id == missionTypeId; });
}

// Replaces the entry of the same chain or appends one, so a chain is held at most once.
void AccountManager::SetMission(const ServerUserData::Mission& mission) {
  ServerUserData::Mission kept = mission;
  kept.count = ServerUserData::ClampCounter(mission.count);
  auto& missions = m_userData.user_data.missions;
  auto it = std::find_if(missions.begin(), missions.end(),
                         [&](const auto& m) { return m.mission_type_id == mission.mission_type_id; });
  if (it == missions.end())
    missions.push_back(std::move(kept));
  else
    *it = std::move(kept);
}

// Parts count from 1, so part 1 reads levels[0]; anything outside the range gives 0.
// HousePartCount must not exceed the five entries listed here and in SetHouseLevel.
int AccountManager::HouseLevel(int part) const {
  const ServerUserData::House& h = m_userData.user_data.house;
  const int32_t levels[] = {h.part_lv_1, h.part_lv_2, h.part_lv_3, h.part_lv_4, h.part_lv_5};
  return part >= 1 && part <= HousePartCount ? levels[part - 1] : 0;
}

void AccountManager::SetHouseLevel(int part, int level) {
  ServerUserData::House& h = m_userData.user_data.house;
  int32_t* levels[] = {&h.part_lv_1, &h.part_lv_2, &h.part_lv_3, &h.part_lv_4, &h.part_lv_5};
  if (part >= 1 && part <= HousePartCount) *levels[part - 1] = ServerUserData::ClampCounter(level);
}

bool AccountManager::HasItem(int itemId) const {
  const auto& items = m_userData.user_data.items;
  return std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.item_id == itemId; });
}

// Owning is the mere presence of the id. The entry in itemList is not touched here and still shows
// what it held.
void AccountManager::AddItem(int itemId) {
  if (!HasItem(itemId)) m_userData.user_data.items.push_back(ServerUserData::Item{itemId, 1});
}

void AccountManager::SetEquipId(int costumeId) { m_userData.user_data.user.equip_id = costumeId; }

// Replaces the whole list by this one id; the saved equip_id is set apart, by SetEquipId.
void AccountManager::SetPlayerEquip(const costumeRow& row) { playerEquipList.assign(1, row.id); }

// Stable, so both groups keep their order: with 2 and 4 owned, 1 2 3 4 becomes 2 4 1 3. Pointers
// from FindItemData may then point at other items.
void AccountManager::MoveOwnedItemsFirst() {
  std::stable_partition(itemList.begin(), itemList.end(), [](const CostumeItemData& c) { return c.IsHas(); });
}

CostumeItemData* AccountManager::FindItemData(int id) {
  auto it = std::find_if(itemList.begin(), itemList.end(), [&](const CostumeItemData& c) { return c.Id() == id; });
  return it == itemList.end() ? nullptr : &*it;
}

void AccountManager::SetTempPlayerEquip(int costumeId) {
  tempPlayerEquipList.clear();
  if (costumeId != 0) tempPlayerEquipList.push_back(costumeId);
}

// Sorts by the first price, then the second: (100, 5), (100, 2), (50, 9) come out as (50, 9),
// (100, 2), (100, 5). Full ties stay in table order. The result points into the table, so it must
// not outlive its rows.
std::vector<const costumeRow*> AccountManager::CostumesInPriceOrder() {
  std::vector<const costumeRow*> rows;
  for (const costumeRow& row : TableManager::Instance()->costumeList.Data) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const costumeRow* a, const costumeRow* b) {
    if (a->needs_token_value_1 != b->needs_token_value_1) return a->needs_token_value_1 < b->needs_token_value_1;
    return a->needs_token_value_2 < b->needs_token_value_2;
  });
  return rows;
}

// Goes from hero to item group to item for each box and only reports the gems; crediting them is
// SettleRun's part. A box whose rows are missing is skipped, so the result can be shorter than the
// input.
std::vector<AccountManager::TokenAmount> AccountManager::OpenBoxes(const std::vector<int>& boxes) {
  TableManager* tables = TableManager::Instance();
  std::vector<TokenAmount> gems;
  for (int heroId : boxes) {
    const heroRow* hero = tables->heroList.GetRow(heroId);
    if (!hero || !tables->gameItemGroupList.Find(hero->game_item_group_id)) continue;
    const itemRow* item = tables->itemList.GetRow(GlobalUtils::GetItemIdByGameItemGroup(hero->game_item_group_id));
    // Only gems come out of a box; a row naming coin or no token pays nothing.
    if (!item || item->type == "coin" || GlobalUtils::GetTokenIndexByText(item->type) < 1) continue;
    gems.push_back(TokenAmount{item->type, item->value1});
  }
  return gems;
}

// The gems returned are already credited; passing them to PayReward as well would pay them twice.
std::vector<AccountManager::TokenAmount> AccountManager::SettleRun(const RunResult& run) {
  std::vector<TokenAmount> gems = OpenBoxes(run.boxes);
  SetHighScore(run.totalScore);
  for (const TokenAmount& gem : gems) AddToken(gem.type, gem.value);
  AddCoin(run.coins);
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->SetStageDistance(run.stageIndex, run.distance);
    missions->SetStageHighScore(run.stageIndex, run.totalScore);
    missions->ExecuteMission(int(MissionManager::MissionType::perfect_count), run.perfectCount, true);
  }
  std::string paid;
  for (const TokenAmount& gem : gems) paid += " " + gem.type + ":" + std::to_string(gem.value);
  Log::Info("run settled: stage ", run.stageIndex, " score ", run.totalScore, " distance ", run.distance, " coins ",
            run.coins, " perfect ", run.perfectCount, " gems", paid.empty() ? " none" : paid);
  // One save after all changes, so the stored record holds the whole run.
  LocalSaveData();
  return gems;
}

void AccountManager::PayReward(const std::vector<TokenAmount>& reward) {
  for (const TokenAmount& t : reward) AddToken(t.type, t.value);
  LocalSaveData();
}

// False on the first call after Initialize and true on each later one, until Initialize clears the
// flag.
bool AccountManager::IsFirst() {
  if (!m_isFirst) {
    m_isFirst = true;
    return false;
  }
  return true;
}

TaskHandle AccountManager::LoadData() {
  Log::Info("Load Data");
  return StartTask(SaveServerClient::Download(*this));
}

TaskHandle AccountManager::SaveData() {
  Log::Info("Save Data");
  return StartTask(SaveServerClient::Upload(*this));
}

// Saves at once, which also stores any edits made in memory since the last save.
void AccountManager::SetServerStamps(const std::string& id, const std::string& updateAt, const std::string& createAt) {
  m_userData.id = id;
  m_userData.update_at = updateAt;
  m_userData.create_at = createAt;
  LocalSaveData();
}
