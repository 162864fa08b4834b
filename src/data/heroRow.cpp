/*
 * Maps nine cells to fields by position. A record with eight cells is rejected at field 9,
 * dead_sound_perfect, because missing cells get no default.
 */
#include "data/heroRow.h"

std::span<const TableColumn<heroRow>> heroRow::Columns() {
  static const TableColumn<heroRow> columns[] = {
      {"id", &heroRow::id},
      {"rsc", &heroRow::rsc},
      {"type", &heroRow::type},
      {"game_item_group_id", &heroRow::game_item_group_id},
      {"width", &heroRow::width},
      {"height", &heroRow::height},
      {"get_effect", &heroRow::get_effect},
      {"dead_sound_normal", &heroRow::dead_sound_normal},
      {"dead_sound_perfect", &heroRow::dead_sound_perfect},
  };
  return columns;
}
