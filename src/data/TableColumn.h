#pragma once

#include <cstdint>
#include <string>
#include <variant>

// One column of a table file: its name and the row field it fills. A row
// type lists its columns in file order; the list class parses by that list.
template <class Row>
struct TableColumn {
  using Field = std::variant<int32_t Row::*, float Row::*, std::string Row::*>;

  constexpr TableColumn(const char* columnName, int32_t Row::*f) : name(columnName), field(f) {}
  constexpr TableColumn(const char* columnName, float Row::*f) : name(columnName), field(f) {}
  constexpr TableColumn(const char* columnName, std::string Row::*f) : name(columnName), field(f) {}

  const char* name;
  Field field;
};
