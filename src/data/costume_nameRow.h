#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// Display names of a costume, one column per language.
struct costume_nameRow : BaseTableRow {
  int32_t id = 0;
  std::string name;
  std::string name_en;
  std::string name_de;
  std::string name_hi;
  std::string name_ru;
  std::string name_br;
  std::string name_tw;
  std::string name_it;
  std::string name_fr;
  std::string name_es;
  std::string name_jp;
  std::string name_tr;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<costume_nameRow>> Columns();
};

class costume_nameList final : public TableList<costume_nameRow> {};
