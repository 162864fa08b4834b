#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// A group index over one table: grouping value to the rows that carry it,
// in table order; groups themselves in the order their value first appeared.
template <class Row>
class TableGroup {
 public:
  using Rows = std::vector<const Row*>;

  void Add(int32_t key, const Row* row) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) {
      m_index.emplace(key, m_groups.size());
      m_groups.emplace_back(key, Rows{row});
    } else {
      m_groups[it->second].second.push_back(row);
    }
  }

  // The rows of that group, or nullptr when there is none.
  const Rows* Find(int32_t key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_groups[it->second].second;
  }
  bool Contains(int32_t key) const { return m_index.count(key) != 0; }
  size_t size() const { return m_groups.size(); }
  bool empty() const { return m_groups.empty(); }
  void clear() {
    m_groups.clear();
    m_index.clear();
  }
  // (value, rows) pairs in first-appearance order.
  auto begin() const { return m_groups.begin(); }
  auto end() const { return m_groups.end(); }

 private:
  std::vector<std::pair<int32_t, Rows>> m_groups;
  std::unordered_map<int32_t, size_t> m_index;
};
