#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// A payout: a token kind and an amount.
struct itemRow : BaseTableRow {
  int32_t id = 0;
  std::string type;
  int32_t value1 = 0;
  int32_t value2 = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<itemRow>> Columns();
};

class itemList final : public TableList<itemRow> {};
