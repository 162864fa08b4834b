#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One upgrade level of a house part; the rows of one group, in file order, are its levels.
struct housingRow : BaseTableRow {
  int32_t id = 0;
  int32_t group = 0;
  int32_t part_type = 0;
  std::string needs_token_type_1;
  int32_t needs_token_value_1 = 0;
  std::string needs_token_type_2;
  int32_t needs_token_value_2 = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<housingRow>> Columns();
};

class housingList final : public TableList<housingRow> {};
