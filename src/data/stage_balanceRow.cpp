/*
 * Ties the column names of the stage balance table to the members of stage_balanceRow.
 */
#include "data/stage_balanceRow.h"

std::span<const TableColumn<stage_balanceRow>> stage_balanceRow::Columns() {
  // Built on the first call and shared by later ones; the span does not own it.
  static const TableColumn<stage_balanceRow> columns[] = {
      {"id", &stage_balanceRow::id},
      {"stage_index", &stage_balanceRow::stage_index},
      {"distance_begin", &stage_balanceRow::distance_begin},
      {"distance_end", &stage_balanceRow::distance_end},
      {"distance_repeat", &stage_balanceRow::distance_repeat},
      {"speed_factor", &stage_balanceRow::speed_factor},
  };
  return columns;
}
