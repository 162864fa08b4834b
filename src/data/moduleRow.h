#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Defined, never loaded by the game.
struct moduleRow : BaseTableRow {
  int32_t id = 0;
  int32_t group = 0;
  int32_t type = 0;
  float delay_time = 0.0f;
  int32_t effect_group_id = 0;
  int32_t count = 0;
  int32_t degree = 0;
  float param1 = 0.0f;
  float param2 = 0.0f;
  float param3 = 0.0f;
  std::string rsc;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<moduleRow>> Columns();
};

class moduleList final : public TableList<moduleRow> {};
