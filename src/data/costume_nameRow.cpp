/*
 * Maps an integer id and twelve text columns to fields, read left to right and then down. Text
 * cells are stored unchecked, so two swapped name columns would load without an error and show the
 * wrong language.
 */
#include "data/costume_nameRow.h"

std::span<const TableColumn<costume_nameRow>> costume_nameRow::Columns() {
  static const TableColumn<costume_nameRow> columns[] = {
      {"id", &costume_nameRow::id},           {"name", &costume_nameRow::name},
      {"name_en", &costume_nameRow::name_en}, {"name_de", &costume_nameRow::name_de},
      {"name_hi", &costume_nameRow::name_hi}, {"name_ru", &costume_nameRow::name_ru},
      {"name_br", &costume_nameRow::name_br}, {"name_tw", &costume_nameRow::name_tw},
      {"name_it", &costume_nameRow::name_it}, {"name_fr", &costume_nameRow::name_fr},
      {"name_es", &costume_nameRow::name_es}, {"name_jp", &costume_nameRow::name_jp},
      {"name_tr", &costume_nameRow::name_tr},
  };
  return columns;
}
