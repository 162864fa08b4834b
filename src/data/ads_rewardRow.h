#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Loaded, read by no feature.
struct ads_rewardRow : BaseTableRow {
  std::string id;
  int32_t type = 0;
  int32_t game_item_group = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<ads_rewardRow>> Columns();
};

class ads_rewardList final : public TableList<ads_rewardRow> {};
