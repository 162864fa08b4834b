/*
 * Looks up and relabels scene objects by plain recursion over children(); a lookup leaves out the
 * object it is given, while a layer change includes it.
 */
#include "core/GameObjectExtensions.h"

#include <cctype>

#include "platform/Layers.h"

namespace GameObjectExtensions {
namespace {
// The cast to unsigned char is needed because tolower is undefined for negative char values.
// Folding goes byte by byte, so a letter stored as several bytes is not folded as a whole.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

GameObject* FindByName(GameObject* obj, std::string_view name) {
  if (!obj || name.empty()) return nullptr;
  for (const auto& child : obj->children())
    if (EqualsIgnoreCase(child->name(), name)) return child.get();
  return nullptr;
}

GameObject* FindByNameRecursively(GameObject* obj, std::string_view name) {
  if (!obj || name.empty()) return nullptr;
  for (const auto& child : obj->children()) {
    if (EqualsIgnoreCase(child->name(), name)) return child.get();
    if (GameObject* found = FindByNameRecursively(child.get(), name)) return found;
  }
  return nullptr;
}

// Parents are set before their children, so the whole subtree ends on one layer.
void SetLayerRecursively(GameObject* obj, int layer) {
  if (!obj) return;
  obj->layer = layer;
  for (const auto& child : obj->children()) SetLayerRecursively(child.get(), layer);
}

void SetLayerRecursively(GameObject* obj, std::string_view layerName) {
  int layer = Layers::NameToLayer(layerName);
  if (layer >= 0) SetLayerRecursively(obj, layer);
}

}  // namespace GameObjectExtensions
