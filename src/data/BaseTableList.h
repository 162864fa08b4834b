#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "data/TableError.h"

// Base of the table containers. SetRow parses the whole text of one table
// file and stores its rows; on a content error it stops at that record,
// keeps the rows stored before it and returns what was wrong.
class BaseTableList {
 public:
  virtual ~BaseTableList() = default;
  virtual std::optional<TableError> SetRow(std::string_view text) {
    (void)text;
    return std::nullopt;
  }
  virtual size_t RowCount() const { return 0; }
};
