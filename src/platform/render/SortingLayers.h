#pragma once

#include <string>
#include <string_view>
#include <vector>

// Named sorting layers, drawn in their order (lower first). Renderers name
// their layer; the registry turns the name into the order used for sorting.
// Built in, back to front: "BG", "Default-1", "Default", "Default+1",
// "Effect", "UI". Main thread only.
class SortingLayers {
 public:
  static constexpr const char* DefaultName = "Default";

  // Order of `name`; an unknown name sorts as "Default" (logged once).
  static int Order(std::string_view name);
  static bool Exists(std::string_view name);
  // Adds `name` just before "UI" unless it exists already; returns its order.
  static int Add(std::string name);
  static const std::vector<std::string>& Names();
};
