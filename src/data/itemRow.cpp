/*
 * Maps four cells to fields; type is kept as text, both values as integers.
 */
#include "data/itemRow.h"

std::span<const TableColumn<itemRow>> itemRow::Columns() {
  static const TableColumn<itemRow> columns[] = {
      {"id", &itemRow::id},
      {"type", &itemRow::type},
      {"value1", &itemRow::value1},
      {"value2", &itemRow::value2},
  };
  return columns;
}
