#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One record of a table file: its cells, valid until the reader moves on.
struct CSVRecord {
  std::span<const std::string> cells;
  size_t line = 0;  // 1-based line of the file on which the record starts
};

// Reader of the game's table dialect over UTF-8 text: comma separator,
// double-quote qualifier, LF or CR LF line ends, a leading U+FEFF skipped,
// leading white space of a cell dropped and trailing white space kept.
// Records are produced one at a time, when the reader reaches their end.
//
//   CSVReader reader(text);
//   CSVRecord record;
//   while (reader.Next(record)) { ... record.cells[0] ... }
class CSVReader {
 public:
  explicit CSVReader(std::string_view content);

  // Advances to the next record. False at the end of the text.
  bool Next(CSVRecord& record);

 private:
  void CloseCell();
  void FinishRecord(CSVRecord& record);

  std::string_view m_text;
  size_t m_pos = 0;
  size_t m_line = 1;
  size_t m_recordLine = 1;
  bool m_inQuotes = false;
  bool m_yielded = false;
  // Cells are reused from record to record, so steady-state parsing does not allocate.
  std::vector<std::string> m_cells;
  size_t m_cellCount = 0;
};
