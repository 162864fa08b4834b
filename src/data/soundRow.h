#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// The sound catalogue: a sound name, its channel kind, looping and clip name.
struct soundRow : BaseTableRow {
  std::string id;
  int32_t type = 0;
  int32_t loop = 0;
  std::string filename;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<soundRow>> Columns();
};

class soundList final : public TableList<soundRow> {};
