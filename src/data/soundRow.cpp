/*
 * Maps four cells to fields; id is a text key, and loop is an integer.
 */
#include "data/soundRow.h"

std::span<const TableColumn<soundRow>> soundRow::Columns() {
  static const TableColumn<soundRow> columns[] = {
      {"id", &soundRow::id},
      {"type", &soundRow::type},
      {"loop", &soundRow::loop},
      {"filename", &soundRow::filename},
  };
  return columns;
}
