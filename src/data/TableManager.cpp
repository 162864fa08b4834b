/*
 * Loads the registered text tables one at a time into their list objects, then indexes eight of
 * them by a grouping column. Initialize registers the lists and awaits LoadTable for each;
 * LoadTable hands the fetched text to ParseTableData, where the list parses itself through SetRow.
 * A missing or rejected table fills m_lastError and ends the sequence, so groups are built only
 * from a complete set. They hold pointers to rows inside the lists, so those rows must stay in
 * place while the groups are in use.
 */
#include "data/TableManager.h"

#include <memory>

#include "platform/Log.h"
#include "resources/ResourceManager.h"

Task TableManager::Initialize(std::function<void(bool)> callback) {
  bool success = true;
  m_lastError.clear();
  InitTableList();
  // This loop stays open across suspensions, so m_tableList must not change until it ends.
  for (const LoadSheetData& data : m_tableList) {
    if (!success) break;
    // The flag lives in the coroutine frame, so the captured reference stays valid while the load
    // is suspended.
    co_await LoadTable(data, [&success](bool ok) {
      if (!ok) success = false;
    });
  }
  if (success) InitializeGroup();
  if (callback) callback(success);
}

void TableManager::InitTableList() {
  // Without this, a second Initialize would register and load each table twice.
  m_tableList.clear();
  AddTable("heroFile", heroList);
  AddTable("stageFile", stageList);
  AddTable("itemFile", itemList);
  AddTable("string_itemFile", string_itemList);
  AddTable("gacha_itemFile", gacha_itemList);
  AddTable("patternFile", patternList);
  AddTable("stage_balanceFile", stage_balanceList);
  AddTable("game_parameterFile", game_parameterList);
  AddTable("costumeFile", costumeList);
  AddTable("costume_nameFile", costume_nameList);
  AddTable("costume_statFile", costume_statList);
  AddTable("soundFile", soundList);
  AddTable("game_itemFile", game_itemList);
  AddTable("housingFile", housingList);
  AddTable("stage_rewardFile", stage_rewardList);
  AddTable("missionFile", missionList);
  AddTable("local_stringFile", local_stringList);
  AddTable("ads_rewardFile", ads_rewardList);
}

// The list objects are members, so they exist (empty) before registration
// and readers never meet a missing container.
void TableManager::AddTable(const std::string& filename, BaseTableList& tableList) {
  // Only a plain pointer is kept, so the list must outlive its entry.
  m_tableList.push_back(LoadSheetData{&tableList, filename});
}

Task TableManager::LoadTable(const LoadSheetData& data, std::function<void(bool)> callback) {
  const std::string path = TablePath(data.path);
  BaseTableList* list = data.tableList;
  bool ok = false;
  // ok stays false unless the text arrives and parses.
  co_await LoadDataTextAsync(path, [&](const std::string* text) {
    if (!text) {
      const std::string& why = ResourceManager::Instance()->lastAssetError();
      m_lastError = path + ": not found" + (why.empty() ? std::string() : " (" + why + ")");
      Log::Error("TableManager: ", m_lastError);
      return;
    }
    ok = ParseTableData(*text, *list, path);
  });
  if (callback) callback(ok);
}

Task TableManager::LoadDataTextAsync(std::string path, std::function<void(const std::string*)> callback) {
  std::shared_ptr<TextAsset> asset;
  co_await ResourceManager::Instance()->LoadAssetAsync<TextAsset>(
      path, [&asset](std::shared_ptr<TextAsset> loaded) { asset = std::move(loaded); });
  // asset keeps the text alive during the callback; the pointer must not be kept after it returns.
  if (callback) callback(asset ? &asset->text() : nullptr);
}

bool TableManager::ParseTableData(const std::string& text, BaseTableList& tableList, const std::string& path) {
  const std::optional<TableError> error = tableList.SetRow(text);
  if (!error) return true;
  // Rows ahead of the rejected record were already inserted and remain in the list.
  m_lastError = path + " " + error->ToString();
  Log::Error("TableManager: ", m_lastError);
  return false;
}

// Built from scratch: a second load (a second engine in one process, a
// reload) would otherwise list every row twice, and a pattern would spawn
// each of its objects twice.
void TableManager::InitializeGroup() {
  stageGroupList.clear();
  gachaItemGroupList.clear();
  housingGroupList.clear();
  patternGroupList.clear();
  stageBalanceGroupList.clear();
  gameItemGroupList.clear();
  costume_statGroupList.clear();
  missionGroupList.clear();
  // Rows join their group in iteration order: stage_index values 1, 2, 1 give group 1 two rows and
  // group 2 one.
  for (const stageRow& row : stageList.Data) stageGroupList.Add(row.stage_index, &row);
  for (const gacha_itemRow& row : gacha_itemList.Data) gachaItemGroupList.Add(row.gacha_id, &row);
  for (const housingRow& row : housingList.Data) housingGroupList.Add(row.group, &row);
  for (const patternRow& row : patternList.Data) patternGroupList.Add(row.pattern_index, &row);
  for (const stage_balanceRow& row : stage_balanceList.Data) stageBalanceGroupList.Add(row.stage_index, &row);
  for (const game_itemRow& row : game_itemList.Data) gameItemGroupList.Add(row.group_id, &row);
  for (const costume_statRow& row : costume_statList.Data) costume_statGroupList.Add(row.stat_id, &row);
  for (const missionRow& row : missionList.Data) missionGroupList.Add(row.type, &row);
}
