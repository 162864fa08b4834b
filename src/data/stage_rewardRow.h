#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// The map, reward list and title of a stage, keyed by stage number.
struct stage_rewardRow : BaseTableRow {
  int32_t id = 0;
  std::string bg_filename;
  int32_t stage_reward = 0;
  std::string name;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<stage_rewardRow>> Columns();
};

class stage_rewardList final : public TableList<stage_rewardRow> {};
