/*
 * Keeps the layer names in one list, back to front, where a name's index is its order. Adding a
 * layer shifts "UI" up by one, so an order of it read earlier goes stale.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/Log.h"

namespace {
std::vector<std::string>& Table() {
  static std::vector<std::string> names = {"BG", "Default-1", "Default", "Default+1", "Effect", "UI"};
  return names;
}
int Find(std::string_view name) {
  const auto& t = Table();
  auto it = std::find(t.begin(), t.end(), name);
  return it == t.end() ? -1 : int(it - t.begin());
}
}  // namespace

int SortingLayers::Order(std::string_view name) {
  int i = Find(name);
  if (i >= 0) return i;
  Log::Once(std::string("sorting layer ") + std::string(name), "unknown sorting layer \"", name,
            "\"; drawn as \"Default\"");
  return Find(DefaultName);
}

bool SortingLayers::Exists(std::string_view name) { return Find(name) >= 0; }

int SortingLayers::Add(std::string name) {
  if (int i = Find(name); i >= 0) return i;
  auto& t = Table();
  int ui = Find("UI");
  // Names are never removed, so `ui` is a valid index: the first new name gets 5.
  t.insert(t.begin() + ui, std::move(name));
  return ui;
}

const std::vector<std::string>& SortingLayers::Names() { return Table(); }
