#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Box contents; loaded, read by no feature.
struct gacha_itemRow : BaseTableRow {
  int32_t id = 0;
  int32_t gacha_id = 0;
  int32_t mate_id = 0;
  int32_t count = 0;
  int32_t spawn_value = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<gacha_itemRow>> Columns();
};

class gacha_itemList final : public TableList<gacha_itemRow> {};
