/*
 * Maps eight cells to fields by position, ending in two pairs of a text token type and an integer
 * value.
 */
#include "data/costumeRow.h"

std::span<const TableColumn<costumeRow>> costumeRow::Columns() {
  static const TableColumn<costumeRow> columns[] = {
      {"id", &costumeRow::id},
      {"filename", &costumeRow::filename},
      {"icon_img", &costumeRow::icon_img},
      {"unlock_type", &costumeRow::unlock_type},
      {"needs_token_type_1", &costumeRow::needs_token_type_1},
      {"needs_token_value_1", &costumeRow::needs_token_value_1},
      {"needs_token_type_2", &costumeRow::needs_token_type_2},
      {"needs_token_value_2", &costumeRow::needs_token_value_2},
  };
  // The array is static, so the returned span outlives the call.
  return columns;
}
