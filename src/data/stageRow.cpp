/*
 * Ties the column names of the stage table to the stageRow members that hold their values.
 */
#include "data/stageRow.h"

std::span<const TableColumn<stageRow>> stageRow::Columns() {
  // Static because the returned span merely points at the array, which must outlive the call.
  static const TableColumn<stageRow> columns[] = {
      {"id", &stageRow::id},
      {"stage_index", &stageRow::stage_index},
      {"child_stage_index", &stageRow::child_stage_index},
      {"distance_begin", &stageRow::distance_begin},
      {"distance_end", &stageRow::distance_end},
      {"pattern_index", &stageRow::pattern_index},
      {"unlock_stage_index", &stageRow::unlock_stage_index},
      {"event_type", &stageRow::event_type},
      {"difficulty", &stageRow::difficulty},
      {"stage_flag", &stageRow::stage_flag},
  };
  return columns;
}
