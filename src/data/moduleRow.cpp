/*
 * Maps eleven cells to fields; delay_time and the three params are floats, rsc is text, and the
 * remaining six columns must parse as integers.
 */
#include "data/moduleRow.h"

std::span<const TableColumn<moduleRow>> moduleRow::Columns() {
  static const TableColumn<moduleRow> columns[] = {
      {"id", &moduleRow::id},
      {"group", &moduleRow::group},
      {"type", &moduleRow::type},
      {"delay_time", &moduleRow::delay_time},
      {"effect_group_id", &moduleRow::effect_group_id},
      {"count", &moduleRow::count},
      {"degree", &moduleRow::degree},
      {"param1", &moduleRow::param1},
      {"param2", &moduleRow::param2},
      {"param3", &moduleRow::param3},
      {"rsc", &moduleRow::rsc},
  };
  return columns;
}
