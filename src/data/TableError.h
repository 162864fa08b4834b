#pragma once

#include <cstddef>
#include <string>

// Why a table file was rejected: the record's line and the offending field.
struct TableError {
  size_t line = 0;    // 1-based line of the record in the file
  size_t column = 0;  // 1-based cell number within the record; 0 when the whole file is at fault
  std::string field;  // column name of the row type
  std::string message;

  // "line 4, field width (cell 5): "x" is not an integer"
  std::string ToString() const;
};
