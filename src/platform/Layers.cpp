/*
 * Maps layer numbers to names through one table of 32 strings, built on first use and changed by
 * Define.
 */
#include "platform/Layers.h"

#include <array>

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings; without this, an empty name would match slot 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  // With duplicate names the lowest number wins.
  for (int i = 0; i < 32; ++i)
    if (names[size_t(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= 32) return none;
  return Names()[size_t(layer)];
}

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[size_t(layer)] = std::move(name);
}
