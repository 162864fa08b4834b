/*
 * Builds a one-line error text, omitting the field or cell when unset.
 */
#include "data/TableError.h"

std::string TableError::ToString() const {
  std::string s = "line " + std::to_string(line);
  if (!field.empty()) s += ", field " + field;
  if (column > 0) s += " (cell " + std::to_string(column) + ")";
  s += ": " + message;
  return s;
}
