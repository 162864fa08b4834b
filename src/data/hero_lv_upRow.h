#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Hero level steps; defined, never loaded by the game.
struct hero_lv_upRow : BaseTableRow {
  int32_t id = 0;
  int32_t exp = 0;
  float atk = 0.0f;
  float speed = 0.0f;
  float sp_atk = 0.0f;
  float sp_speed = 0.0f;
  float sp_extra = 0.0f;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<hero_lv_upRow>> Columns();
};

class hero_lv_upList final : public TableList<hero_lv_upRow> {};
