#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One mission of a chain; the row whose parent is a mission's id follows it.
struct missionRow : BaseTableRow {
  int32_t id = 0;
  int32_t type = 0;
  int32_t parent = 0;
  int32_t count = 0;
  int32_t param1 = 0;
  int32_t reward_group = 0;
  std::string desc;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<missionRow>> Columns();
};

class missionList final : public TableList<missionRow> {};
