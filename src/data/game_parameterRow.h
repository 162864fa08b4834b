/*
 * Holds one record of tuning values and the list type that loads it, with the file layout supplied
 * by Columns.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// The balance figures; the game reads the row with id 1.
struct game_parameterRow : BaseTableRow {
  // The type of this field becomes the key type of the list, so GetRow takes an integer here.
  int32_t id = 0;
  int32_t quibster_default_costume = 0;
  int32_t tobbin_default_costume = 0;
  float max_map_speed = 0.0f;
  float default_power_up = 0.0f;
  float default_shield_up = 0.0f;
  float default_gold_up = 0.0f;
  float default_magnet_up = 0.0f;
  float lv_power_up = 0.0f;
  float lv_shield = 0.0f;
  float lv_gold_up = 0.0f;
  float lv_magnet_up = 0.0f;
  float factor_distance = 0.0f;
  float factor_destroy = 0.0f;
  float factor_perfect = 0.0f;
  float factor_score = 0.0f;
  // These counters are integers, so their cells go through ToInt, unlike the float factors above.
  int32_t fever_add_normal = 0;
  int32_t fever_add_perfect = 0;
  int32_t fever_max = 0;
  int32_t luckybox_normal = 0;
  int32_t luckybox_ads = 0;
  int32_t luckybox_min = 0;
  int32_t luckybox_max = 0;
  int32_t luckybox_interval = 0;
  int32_t luckybox_wait_count = 0;
  float luckybox_touch_delay = 0.0f;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<game_parameterRow>> Columns();
};

// Parsing and lookup come entirely from TableList.
class game_parameterList final : public TableList<game_parameterRow> {};
