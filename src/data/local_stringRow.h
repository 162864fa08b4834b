#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/BaseTableRow.h"
#include "data/TableColumn.h"
#include "data/TableList.h"

// One text in the twelve languages, keyed by text key.
struct local_stringRow : BaseTableRow {
  std::string id;
  std::string text_kr;
  std::string text_en;
  std::string text_de;
  std::string text_hi;
  std::string text_ru;
  std::string text_br;
  std::string text_tw;
  std::string text_it;
  std::string text_fr;
  std::string text_es;
  std::string text_jp;
  std::string text_tr;

  // The columns of the table file, in file order.
  static std::span<const TableColumn<local_stringRow>> Columns();
};

class local_stringList final : public TableList<local_stringRow> {};
