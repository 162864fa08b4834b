#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One entry of a weighted drop list.
struct game_itemRow : BaseTableRow {
  int32_t id = 0;
  int32_t group_id = 0;
  int32_t item_id = 0;
  int32_t spawn_value = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<game_itemRow>> Columns();
};

class game_itemList final : public TableList<game_itemRow> {};
