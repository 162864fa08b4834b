/*
 * Ties the two columns of the item string table to string_itemRow members.
 */
#include "data/string_itemRow.h"

std::span<const TableColumn<string_itemRow>> string_itemRow::Columns() {
  static const TableColumn<string_itemRow> columns[] = {
      {"id", &string_itemRow::id},
      {"name", &string_itemRow::name},
  };
  return columns;
}
