/*
 * Maps five integer columns to fields; gacha_id is the value TableManager groups these rows by.
 */
#include "data/gacha_itemRow.h"

std::span<const TableColumn<gacha_itemRow>> gacha_itemRow::Columns() {
  static const TableColumn<gacha_itemRow> columns[] = {
      {"id", &gacha_itemRow::id},
      {"gacha_id", &gacha_itemRow::gacha_id},
      {"mate_id", &gacha_itemRow::mate_id},
      {"count", &gacha_itemRow::count},
      {"spawn_value", &gacha_itemRow::spawn_value},
  };
  return columns;
}
