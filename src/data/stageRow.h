#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One distance segment of a stage; the rows of one stage_index, in file order, make the stage.
struct stageRow : BaseTableRow {
  int32_t id = 0;
  int32_t stage_index = 0;
  int32_t child_stage_index = 0;
  float distance_begin = 0.0f;
  float distance_end = 0.0f;
  std::string pattern_index;
  int32_t unlock_stage_index = 0;
  int32_t event_type = 0;
  int32_t difficulty = 0;
  int32_t stage_flag = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<stageRow>> Columns();
};

class stageList final : public TableList<stageRow> {};
