/*
 * Maps seven cells to fields, listed left to right and then down; the first six are integers, desc
 * is text.
 */
#include "data/missionRow.h"

std::span<const TableColumn<missionRow>> missionRow::Columns() {
  static const TableColumn<missionRow> columns[] = {
      {"id", &missionRow::id},       {"type", &missionRow::type},     {"parent", &missionRow::parent},
      {"count", &missionRow::count}, {"param1", &missionRow::param1}, {"reward_group", &missionRow::reward_group},
      {"desc", &missionRow::desc},
  };
  return columns;
}
