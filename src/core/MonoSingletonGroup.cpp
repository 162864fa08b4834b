#include "core/MonoSingletonGroup.h"

GameObject* MonoSingletonGroup::gameObject() {
  if (GameObject* g = m_group.Get()) return g;
  GameObject* g = GameObject::Create(m_name);
  // Static and exempt from scene changes: the game never unloads its scene,
  // so the flag only documents intent.
  g->isStatic = true;
  m_group = g;
  return g;
}

void MonoSingletonGroup::DestroyImmediate() {
  if (GameObject* g = m_group.Get()) GameObject::DestroyImmediate(g);
  m_group.Reset();
}
