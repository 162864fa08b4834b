/*
 * Ties the column names of the stage reward table to the text and number members of
 * stage_rewardRow.
 */
#include "data/stage_rewardRow.h"

std::span<const TableColumn<stage_rewardRow>> stage_rewardRow::Columns() {
  static const TableColumn<stage_rewardRow> columns[] = {
      {"id", &stage_rewardRow::id},
      {"bg_filename", &stage_rewardRow::bg_filename},
      {"stage_reward", &stage_rewardRow::stage_reward},
      {"name", &stage_rewardRow::name},
  };
  return columns;
}
