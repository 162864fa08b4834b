#pragma once

#include <map>

#include "platform/Random.h"

// Weighted choice by running sums over whole-number weights, in insertion
// order. An entry's chance is its weight over the total; weight 0 is never drawn.
template <class T>
class CustomRandomizer {
 public:
  struct Data {
    T value{};
    int factor = 0;
    int seed = 0;  // running sum of weights up to and including this entry
  };

  void AddSeed(const T& value, int factor) {
    int key = max_index++;
    max_seed += factor;
    list[key] = Data{value, factor, max_seed};
  }

  // The drawn entry's key, or -1 (and `value` untouched) when nothing can be drawn.
  int Get(T& value) const { return Get(value, Random::Global()); }
  // The same draw from `generator` (a run draws from its own).
  int Get(T& value, RandomGenerator& generator) const {
    if (list.empty() || max_seed <= 0) return -1;
    int r = generator.Range(0, max_seed);
    for (const auto& [key, data] : list)
      if (data.seed > r) {
        value = data.value;
        return key;
      }
    return -1;
  }

  int GetAndRemove(T& value) {
    int key = Get(value);
    if (key < 0) return key;
    list.erase(key);
    max_seed = 0;
    for (auto& [k, data] : list) {
      max_seed += data.factor;
      data.seed = max_seed;
    }
    return key;
  }

  void Reset() {
    list.clear();
    max_index = 0;
    max_seed = 0;
  }

  int max_index = 0;
  int max_seed = 0;
  // Keys are handed out in increasing order, so the map walks in insertion order.
  std::map<int, Data> list;
};
