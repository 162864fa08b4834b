#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One spawn step of an obstacle pattern; the rows of one pattern_index, in file order, are the pattern.
struct patternRow : BaseTableRow {
  int32_t id = 0;
  int32_t pattern_index = 0;
  float distance_begin = 0.0f;
  int32_t slot0 = 0;
  int32_t slot1 = 0;
  int32_t slot2 = 0;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<patternRow>> Columns();
};

class patternList final : public TableList<patternRow> {};
