/*
 * Maps seven cells to fields: id and exp are parsed as integers, the five stats after them as
 * floats.
 */
#include "data/hero_lv_upRow.h"

std::span<const TableColumn<hero_lv_upRow>> hero_lv_upRow::Columns() {
  static const TableColumn<hero_lv_upRow> columns[] = {
      {"id", &hero_lv_upRow::id},
      {"exp", &hero_lv_upRow::exp},
      {"atk", &hero_lv_upRow::atk},
      {"speed", &hero_lv_upRow::speed},
      {"sp_atk", &hero_lv_upRow::sp_atk},
      {"sp_speed", &hero_lv_upRow::sp_speed},
      {"sp_extra", &hero_lv_upRow::sp_extra},
  };
  return columns;
}
