#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/CSVReader.h"

// The lazy sequence of records over one text; can be walked once per call of Parse.
class CSVParser {
 public:
  static constexpr char delimiter = ',';
  static constexpr char qualifier = '"';

  class Records {
   public:
    class iterator {
     public:
      using value_type = CSVRecord;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      explicit iterator(CSVReader* reader) : m_reader(reader) { ++*this; }
      const CSVRecord& operator*() const { return m_record; }
      const CSVRecord* operator->() const { return &m_record; }
      iterator& operator++() {
        if (m_reader && !m_reader->Next(m_record)) m_reader = nullptr;
        return *this;
      }
      void operator++(int) { ++*this; }
      bool operator==(const iterator& o) const { return m_reader == o.m_reader; }

     private:
      CSVReader* m_reader = nullptr;
      CSVRecord m_record;
    };

    explicit Records(std::string_view content) : m_reader(content) {}
    iterator begin() { return iterator(&m_reader); }
    iterator end() { return iterator(); }

   private:
    CSVReader m_reader;
  };

  static Records Parse(std::string_view content) { return Records(content); }

  // Convenience for tests and tools: every record's cells, copied.
  static std::vector<std::vector<std::string>> ParseAll(std::string_view content);

  // Length in bytes of the white-space character starting at `p` (the classes
  // the dialect drops at the start of a cell), or 0 when it is none.
  static size_t WhiteSpaceLength(std::string_view text, size_t p);
};
