#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Every actor of a run: the player's characters, obstacles, moles and pickups.
struct heroRow : BaseTableRow {
  int32_t id = 0;
  std::string rsc;
  int32_t type = 0;
  int32_t game_item_group_id = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::string get_effect;
  std::string dead_sound_normal;
  std::string dead_sound_perfect;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<heroRow>> Columns();
};

class heroList final : public TableList<heroRow> {};
