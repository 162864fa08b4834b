#pragma once

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/Random.h"

// Collection helpers used across the game.
namespace GenericExtensions {

template <class Map, class Key, class Value>
Value GetValueOrDefault(const Map& map, const Key& key, Value fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// Bisection on selector(item); a new item goes after the equal keys.
template <class T, class Selector>
void AddSorted(std::vector<T>& list, T item, Selector selector) {
  auto key = selector(item);
  auto it = std::upper_bound(list.begin(), list.end(), key,
                             [&](const auto& k, const T& element) { return k < selector(element); });
  list.insert(it, std::move(item));
}

// Fisher-Yates from the last position down, on the game's random source.
template <class T>
void Shuffle(std::vector<T>& list) {
  for (size_t i = list.size(); i > 1; --i) {
    size_t j = size_t(Random::Range(0, int(i)));
    std::swap(list[i - 1], list[j]);
  }
}

}  // namespace GenericExtensions

// Walks a map in its own order. Iterating a standard map allocates nothing,
// so this only names the intent at the call sites that walk maps every frame.
namespace GCFreeDictionaryIterator {
template <class Map>
const Map& GCFreeIterator(const Map& map) {
  return map;
}
}  // namespace GCFreeDictionaryIterator
