#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/TableGroup.h"
#include "data/ads_rewardRow.h"
#include "data/costumeRow.h"
#include "data/costume_nameRow.h"
#include "data/costume_statRow.h"
#include "data/gacha_itemRow.h"
#include "data/game_itemRow.h"
#include "data/game_parameterRow.h"
#include "data/heroRow.h"
#include "data/housingRow.h"
#include "data/itemRow.h"
#include "data/local_stringRow.h"
#include "data/missionRow.h"
#include "data/patternRow.h"
#include "data/soundRow.h"
#include "data/stageRow.h"
#include "data/stage_balanceRow.h"
#include "data/stage_rewardRow.h"
#include "data/string_itemRow.h"
#include "platform/Task.h"

// One registered table: the container to fill and its file name (without
// folder and extension).
struct LoadSheetData {
  BaseTableList* tableList = nullptr;
  std::string path;
};

// The registry of the game's tables, loaded once at start-up and read-only
// afterwards. Readers use the list fields and the group indexes.
class TableManager : public Singleton<TableManager> {
 public:
  // Frame task: loads the eighteen tables one after another through the
  // asset catalogue, stops at the first failure, builds the groups when all
  // loaded, then calls `callback` with the outcome. Runs under the task
  // owner that started it.
  Task Initialize(std::function<void(bool)> callback);
  void InitTableList();
  void AddTable(const std::string& filename, BaseTableList& tableList);
  // Frame task: "Tables/" + data.path + ".txt" into data.tableList; false
  // when the text is missing or the content is rejected (logged).
  Task LoadTable(const LoadSheetData& data, std::function<void(bool)> callback);
  // Frame task: the text of the text asset at `path`, or nullptr.
  Task LoadDataTextAsync(std::string path, std::function<void(const std::string*)> callback);
  // Returns false (and records the error) when the content is rejected.
  bool ParseTableData(const std::string& text, BaseTableList& tableList, const std::string& path);
  void InitializeGroup();

  // The asset path of a registered file name: "Tables/heroFile.txt".
  static std::string TablePath(const std::string& filename) { return "Tables/" + filename + ".txt"; }

  const std::vector<LoadSheetData>& tableList() const { return m_tableList; }
  // Why the last load failed ("Tables/heroFile.txt line 4, field width ..."); empty after success.
  const std::string& lastError() const { return m_lastError; }

  ::heroList heroList;
  ::stageList stageList;
  ::itemList itemList;
  ::string_itemList string_itemList;
  ::gacha_itemList gacha_itemList;
  ::patternList patternList;
  ::stage_balanceList stage_balanceList;
  ::game_parameterList game_parameterList;
  ::costumeList costumeList;
  ::costume_nameList costume_nameList;
  ::costume_statList costume_statList;
  ::soundList soundList;
  ::game_itemList game_itemList;
  ::housingList housingList;
  ::stage_rewardList stage_rewardList;
  ::missionList missionList;
  ::local_stringList local_stringList;
  ::ads_rewardList ads_rewardList;

  TableGroup<stageRow> stageGroupList;                 // by stage_index
  TableGroup<gacha_itemRow> gachaItemGroupList;        // by gacha_id
  TableGroup<housingRow> housingGroupList;             // by group
  TableGroup<patternRow> patternGroupList;             // by pattern_index
  TableGroup<stage_balanceRow> stageBalanceGroupList;  // by stage_index
  TableGroup<game_itemRow> gameItemGroupList;          // by group_id
  TableGroup<costume_statRow> costume_statGroupList;   // by stat_id
  TableGroup<missionRow> missionGroupList;             // by type

 private:
  std::vector<LoadSheetData> m_tableList;
  std::string m_lastError;
};
