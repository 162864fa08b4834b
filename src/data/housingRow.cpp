/*
 * Maps seven cells to fields, with two token type and value pairs last; group is the value
 * TableManager groups these rows by.
 */
#include "data/housingRow.h"

std::span<const TableColumn<housingRow>> housingRow::Columns() {
  static const TableColumn<housingRow> columns[] = {
      {"id", &housingRow::id},
      {"group", &housingRow::group},
      {"part_type", &housingRow::part_type},
      {"needs_token_type_1", &housingRow::needs_token_type_1},
      {"needs_token_value_1", &housingRow::needs_token_value_1},
      {"needs_token_type_2", &housingRow::needs_token_type_2},
      {"needs_token_value_2", &housingRow::needs_token_value_2},
  };
  return columns;
}
