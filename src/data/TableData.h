#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Rows of one table keyed by their id, in the order their keys were first
// inserted. Inserting a key again replaces that row in place, keeping its
// position. Row addresses stay valid while rows are added (deque storage),
// so group indexes may hold pointers to them.
template <class Key, class Row>
class TableData {
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::conditional_t<std::is_same_v<Key, std::string>,
                                   std::unordered_map<std::string, size_t, StringHash, std::equal_to<>>,
                                   std::unordered_map<Key, size_t>>;

 public:
  using LookupKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

  void Insert(const Key& key, Row row) {
    const auto it = m_index.find(key);
    if (it != m_index.end()) {
      m_rows[it->second] = std::move(row);
      return;
    }
    m_index.emplace(key, m_rows.size());
    m_rows.push_back(std::move(row));
  }

  const Row* Find(LookupKey key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_rows[it->second];
  }
  bool Contains(LookupKey key) const { return m_index.find(key) != m_index.end(); }

  size_t size() const { return m_rows.size(); }
  bool empty() const { return m_rows.empty(); }
  auto begin() const { return m_rows.begin(); }
  auto end() const { return m_rows.end(); }
  void clear() {
    m_rows.clear();
    m_index.clear();
  }

 private:
  std::deque<Row> m_rows;
  Index m_index;
};
