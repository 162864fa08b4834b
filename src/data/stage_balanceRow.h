#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One speed band of a stage.
struct stage_balanceRow : BaseTableRow {
  int32_t id = 0;
  int32_t stage_index = 0;
  float distance_begin = 0.0f;
  float distance_end = 0.0f;
  float distance_repeat = 0.0f;
  float speed_factor = 0.0f;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<stage_balanceRow>> Columns();
};

class stage_balanceList final : public TableList<stage_balanceRow> {};
