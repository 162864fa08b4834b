#pragma once

#include <span>
#include <string>
#include <type_traits>

#include "data/BaseTableList.h"
#include "data/CSVParser.h"
#include "data/CellConverter.h"
#include "data/TableColumn.h"
#include "data/TableData.h"

// The container of one table. Row must have an `id` field (the key) and a
// static Columns() listing its columns in file order; parsing is driven by
// that list, so every table shares this one loader.
template <class Row>
class TableList : public BaseTableList {
 public:
  using Key = std::remove_cvref_t<decltype(std::declval<Row>().id)>;
  using LookupKey = typename TableData<Key, Row>::LookupKey;

  TableData<Key, Row> Data;

  // The row with that key, or nullptr.
  const Row* GetRow(LookupKey key) const { return Data.Find(key); }

  size_t RowCount() const override { return Data.size(); }

  std::optional<TableError> SetRow(std::string_view text) override {
    const std::span<const TableColumn<Row>> columns = Row::Columns();
    for (const CSVRecord& record : CSVParser::Parse(text)) {
      if (record.cells.size() < columns.size()) {
        const size_t missing = record.cells.size();
        return TableError{record.line, missing + 1, columns[missing].name,
                          "the record has " + std::to_string(record.cells.size()) + " cells, the table needs " +
                              std::to_string(columns.size())};
      }
      Row row{};
      for (size_t i = 0; i < columns.size(); ++i) {
        const std::string& cell = record.cells[i];
        if (!Assign(row, columns[i], cell)) {
          const bool isInt = std::holds_alternative<int32_t Row::*>(columns[i].field);
          return TableError{record.line, i + 1, columns[i].name,
                            "\"" + cell + "\" is not " + (isInt ? "an integer" : "a number")};
        }
      }
      const Key key = row.id;
      Data.Insert(key, std::move(row));
    }
    return std::nullopt;
  }

 private:
  static bool Assign(Row& row, const TableColumn<Row>& column, const std::string& cell) {
    switch (column.field.index()) {
      case 0:
        return CellConverter::ToInt(cell, row.*std::get<0>(column.field));
      case 1:
        return CellConverter::ToFloat(cell, row.*std::get<1>(column.field));
      default: {
        std::string& target = row.*std::get<2>(column.field);
        target.assign(cell.data(), cell.size());
        return true;
      }
    }
  }
};
