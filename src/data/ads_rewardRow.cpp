/*
 * Maps the three cells of a record to fields; the text id is the key.
 */
#include "data/ads_rewardRow.h"

std::span<const TableColumn<ads_rewardRow>> ads_rewardRow::Columns() {
  static const TableColumn<ads_rewardRow> columns[] = {
      {"id", &ads_rewardRow::id},
      {"type", &ads_rewardRow::type},
      {"game_item_group", &ads_rewardRow::game_item_group},
  };
  return columns;
}
