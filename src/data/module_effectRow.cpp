/*
 * Maps six cells to fields; effect_stat is text and factor a float, while the other four columns
 * must parse as integers.
 */
#include "data/module_effectRow.h"

std::span<const TableColumn<module_effectRow>> module_effectRow::Columns() {
  static const TableColumn<module_effectRow> columns[] = {
      {"id", &module_effectRow::id},
      {"group_id", &module_effectRow::group_id},
      {"target", &module_effectRow::target},
      {"effect_stat", &module_effectRow::effect_stat},
      {"effect_type", &module_effectRow::effect_type},
      {"factor", &module_effectRow::factor},
  };
  return columns;
}
