#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Costume stat steps; loaded, read by no feature.
struct costume_statRow : BaseTableRow {
  int32_t id = 0;
  int32_t stat_id = 0;
  std::string lv_up;
  std::string stat_type;
  std::string stat_value;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<costume_statRow>> Columns();
};

class costume_statList final : public TableList<costume_statRow> {};
