/*
 * Maps five cells to fields; stat_value is text, so a non-numeric value there does not stop the
 * load.
 */
#include "data/costume_statRow.h"

std::span<const TableColumn<costume_statRow>> costume_statRow::Columns() {
  static const TableColumn<costume_statRow> columns[] = {
      {"id", &costume_statRow::id},
      {"stat_id", &costume_statRow::stat_id},
      {"lv_up", &costume_statRow::lv_up},
      {"stat_type", &costume_statRow::stat_type},
      {"stat_value", &costume_statRow::stat_value},
  };
  return columns;
}
