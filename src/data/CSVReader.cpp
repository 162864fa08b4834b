#include "data/CSVReader.h"

#include "data/CSVParser.h"

namespace {

// Bytes that end an unquoted cell, or that may end a line.
constexpr bool IsUnquotedSpecial(unsigned char c) { return c == ',' || c == '\n' || c == '\r'; }

}  // namespace

CSVReader::CSVReader(std::string_view content) : m_text(content) {
  if (m_text.starts_with("\xEF\xBB\xBF")) m_pos = 3;
}

void CSVReader::CloseCell() {
  ++m_cellCount;
  if (m_cellCount >= m_cells.size()) m_cells.emplace_back();
  m_cells[m_cellCount].clear();
}

void CSVReader::FinishRecord(CSVRecord& record) {
  record.cells = std::span<const std::string>(m_cells.data(), m_cellCount);
  record.line = m_recordLine;
  m_yielded = true;
}

bool CSVReader::Next(CSVRecord& record) {
  // m_cells[m_cellCount] is the cell being read; the ones before it are closed.
  if (m_cells.empty()) m_cells.emplace_back();
  // The previous record's cells were handed out until now; start afresh.
  if (m_yielded) {
    m_yielded = false;
    m_cellCount = 0;
    m_cells[0].clear();
  }
  const std::string_view s = m_text;
  const size_t n = s.size();
  size_t p = m_pos;
  while (p < n) {
    const char c = s[p];
    std::string& cell = m_cells[m_cellCount];

    // Line end: LF, or CR immediately followed by LF.
    const bool lf = c == '\n';
    const bool crlf = c == '\r' && p + 1 < n && s[p + 1] == '\n';
    if (lf || crlf) {
      const size_t len = crlf ? 2 : 1;
      if (m_inQuotes) {
        cell.append(s.data() + p, len);
        p += len;
        ++m_line;
        continue;
      }
      p += len;
      ++m_line;
      if (m_cellCount > 0 || !cell.empty()) CloseCell();
      if (m_cellCount > 0) {
        FinishRecord(record);
        m_recordLine = m_line;
        m_pos = p;
        return true;
      }
      m_recordLine = m_line;
      continue;
    }

    if (cell.empty() && !m_inQuotes) {
      // Start of a cell.
      if (c == CSVParser::qualifier) {
        m_inQuotes = true;
        ++p;
        continue;
      }
      if (c == CSVParser::delimiter) {
        CloseCell();
        ++p;
        continue;
      }
      if (const size_t ws = CSVParser::WhiteSpaceLength(s, p)) {
        p += ws;
        continue;
      }
      // Otherwise the cell's first character: copied with its run below.
    } else if (m_inQuotes) {
      if (c == CSVParser::qualifier) {
        if (p + 1 < n && s[p + 1] == CSVParser::qualifier) {
          cell.push_back(CSVParser::qualifier);
          p += 2;
        } else {
          m_inQuotes = false;
          ++p;
        }
        continue;
      }
      // Everything else inside quotes is cell text (line ends were handled
      // above and stay in the cell); copy up to the next quote at once.
      size_t q = p + 1;
      while (q < n && s[q] != CSVParser::qualifier && s[q] != '\n' && s[q] != '\r') ++q;
      cell.append(s.data() + p, q - p);
      p = q;
      continue;
    } else if (c == CSVParser::delimiter) {
      CloseCell();
      ++p;
      continue;
    }

    // Unquoted text: only the comma and line ends end it (a quote here is an
    // ordinary character, a lone CR too).
    size_t q = p + 1;
    while (q < n && !IsUnquotedSpecial(static_cast<unsigned char>(s[q]))) ++q;
    if (q < n && s[q] == '\r' && !(q + 1 < n && s[q + 1] == '\n')) ++q;  // lone CR: ordinary
    cell.append(s.data() + p, q - p);
    p = q;
  }

  m_pos = p;
  if (m_cellCount > 0 || !m_cells[m_cellCount].empty()) {
    CloseCell();
    FinishRecord(record);
    // Mark the text as used up, so the next call ends.
    m_text = {};
    m_pos = 0;
    return true;
  }
  return false;
}
