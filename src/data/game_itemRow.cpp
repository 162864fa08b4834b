/*
 * Maps four integer columns to fields; group_id is the value TableManager groups by.
 */
#include "data/game_itemRow.h"

std::span<const TableColumn<game_itemRow>> game_itemRow::Columns() {
  static const TableColumn<game_itemRow> columns[] = {
      {"id", &game_itemRow::id},
      {"group_id", &game_itemRow::group_id},
      {"item_id", &game_itemRow::item_id},
      {"spawn_value", &game_itemRow::spawn_value},
  };
  return columns;
}
