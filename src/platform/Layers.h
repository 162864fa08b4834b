#pragma once

#include <string>
#include <string_view>

// Names of the 32 object layers (physics and camera masks use the numbers).
class Layers {
 public:
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // Gives `layer` (0..31) a name; the physics setup defines the game's layers.
  static void Define(int layer, std::string name);
};
