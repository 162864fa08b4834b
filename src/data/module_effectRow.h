#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Defined, never loaded by the game.
struct module_effectRow : BaseTableRow {
  int32_t id = 0;
  int32_t group_id = 0;
  int32_t target = 0;
  std::string effect_stat;
  int32_t effect_type = 0;
  float factor = 0.0f;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<module_effectRow>> Columns();
};

class module_effectList final : public TableList<module_effectRow> {};
