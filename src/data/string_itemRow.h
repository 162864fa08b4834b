#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Loaded, read by no feature.
struct string_itemRow : BaseTableRow {
  int32_t id = 0;
  std::string name;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<string_itemRow>> Columns();
};

class string_itemList final : public TableList<string_itemRow> {};
