/*
 * Maps the 26 cells of a parameter record to fields by position. The type of each member selects
 * the conversion: fields 4 to 16 and field 26 are floats, the others integers.
 */
#include "data/game_parameterRow.h"

std::span<const TableColumn<game_parameterRow>> game_parameterRow::Columns() {
  // Position decides which cell a member receives, and the name here serves only error messages. A
  // new column must therefore be inserted at its place in the file, or later values shift into the
  // wrong members.
  static const TableColumn<game_parameterRow> columns[] = {
      {"id", &game_parameterRow::id},
      {"quibster_default_costume", &game_parameterRow::quibster_default_costume},
      {"tobbin_default_costume", &game_parameterRow::tobbin_default_costume},
      {"max_map_speed", &game_parameterRow::max_map_speed},
      {"default_power_up", &game_parameterRow::default_power_up},
      {"default_shield_up", &game_parameterRow::default_shield_up},
      {"default_gold_up", &game_parameterRow::default_gold_up},
      {"default_magnet_up", &game_parameterRow::default_magnet_up},
      {"lv_power_up", &game_parameterRow::lv_power_up},
      {"lv_shield", &game_parameterRow::lv_shield},
      {"lv_gold_up", &game_parameterRow::lv_gold_up},
      {"lv_magnet_up", &game_parameterRow::lv_magnet_up},
      {"factor_distance", &game_parameterRow::factor_distance},
      {"factor_destroy", &game_parameterRow::factor_destroy},
      {"factor_perfect", &game_parameterRow::factor_perfect},
      {"factor_score", &game_parameterRow::factor_score},
      {"fever_add_normal", &game_parameterRow::fever_add_normal},
      {"fever_add_perfect", &game_parameterRow::fever_add_perfect},
      {"fever_max", &game_parameterRow::fever_max},
      {"luckybox_normal", &game_parameterRow::luckybox_normal},
      {"luckybox_ads", &game_parameterRow::luckybox_ads},
      {"luckybox_min", &game_parameterRow::luckybox_min},
      {"luckybox_max", &game_parameterRow::luckybox_max},
      {"luckybox_interval", &game_parameterRow::luckybox_interval},
      {"luckybox_wait_count", &game_parameterRow::luckybox_wait_count},
      {"luckybox_touch_delay", &game_parameterRow::luckybox_touch_delay},
  };
  // The count of this span is also the minimum cell count: a record with 25 cells is rejected at
  // field 26, luckybox_touch_delay.
  return columns;
}
