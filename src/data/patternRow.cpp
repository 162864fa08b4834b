/*
 * Maps six cells to fields; distance_begin is the only float, and pattern_index is the value
 * TableManager groups by.
 */
#include "data/patternRow.h"

std::span<const TableColumn<patternRow>> patternRow::Columns() {
  static const TableColumn<patternRow> columns[] = {
      {"id", &patternRow::id},
      {"pattern_index", &patternRow::pattern_index},
      {"distance_begin", &patternRow::distance_begin},
      {"slot0", &patternRow::slot0},
      {"slot1", &patternRow::slot1},
      {"slot2", &patternRow::slot2},
  };
  return columns;
}
