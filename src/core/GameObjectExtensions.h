#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"

// Scene-object helpers used across the game.
namespace GameObjectExtensions {

template <class T>
T* GetOrAddComponent(GameObject* obj) {
  return obj ? obj->GetOrAddComponent<T>() : nullptr;
}

template <class T>
void RemoveComponent(GameObject* obj) {
  if (obj)
    if (T* c = obj->GetComponent<T>()) Component::Destroy(c);
}

// First direct child whose name matches ignoring case; none for an empty name.
GameObject* FindByName(GameObject* obj, std::string_view name);
// Depth first: each child, then its subtree, before the next child.
GameObject* FindByNameRecursively(GameObject* obj, std::string_view name);
void SetLayerRecursively(GameObject* obj, int layer);
// Unknown names leave the layers as they are.
void SetLayerRecursively(GameObject* obj, std::string_view layerName);

}  // namespace GameObjectExtensions
