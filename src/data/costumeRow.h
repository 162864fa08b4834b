#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// A wearable costume and its price.
struct costumeRow : BaseTableRow {
  int32_t id = 0;
  std::string filename;
  std::string icon_img;
  int32_t unlock_type = 0;
  std::string needs_token_type_1;
  int32_t needs_token_value_1 = 0;
  std::string needs_token_type_2;
  int32_t needs_token_value_2 = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<costumeRow>> Columns();
};

class costumeList final : public TableList<costumeRow> {};
