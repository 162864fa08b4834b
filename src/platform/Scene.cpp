/*
 * Keeps a scene's object tree and drives its live components through each frame. Update passes
 * walk one flat list by index; a component that goes away leaves a null hole there, and the late
 * pass closes the holes once its own walk is done. Destruction is deferred: the queue calls record
 * Refs, and FlushDestroys later resolves them, tears the targets down and frees them, so a queued
 * object stays allocated while the passes run.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

Scene::Scene() {
  if (!s_active) s_active = this;
}

Scene::~Scene() {
  Clear();
  if (s_active == this) s_active = nullptr;
}

void Scene::Clear() {
  // With the roots moved out first, lookups made by teardown callbacks no longer find these
  // objects.
  auto roots = std::move(m_roots);
  m_roots.clear();
  for (auto& r : roots) r->TearDown();
  // Stopped before the objects are freed, because destroying a task's frame runs destructors that
  // may still refer to them.
  m_tasks.StopAll();
  roots.clear();
  m_destroyQueue.clear();
  m_componentDestroyQueue.clear();
}

GameObject* Scene::FindIn(const GameObject* at, std::string_view name) const {
  for (const auto& child : at->children()) {
    if (!child->activeInHierarchy() || child->isDestroying()) continue;
    if (child->name() == name) return child.get();
    if (GameObject* g = FindIn(child.get(), name)) return g;
  }
  return nullptr;
}

// Each root's subtree is searched before the next root: if root A has a child X and a second root
// is also named X, Find("X") returns the child. An inactive object hides its whole subtree.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& root : m_roots) {
    if (!root->activeInHierarchy() || root->isDestroying()) continue;
    if (root->name() == name) return root.get();
    if (GameObject* g = FindIn(root.get(), name)) return g;
  }
  return nullptr;
}

void Scene::AddLive(Component* c) {
  c->m_live = true;
  c->m_liveSlot = int(m_live.size());
  m_live.push_back(c);
  ++m_liveCount;
}

void Scene::RemoveLive(Component* c) {
  if (!c->m_live) return;
  c->m_live = false;
  // Nulling the slot instead of erasing it keeps the other components' m_liveSlot values, and the
  // index of a pass in progress, valid.
  m_live[size_t(c->m_liveSlot)] = nullptr;
  c->m_liveSlot = -1;
  --m_liveCount;
}

void Scene::RunUpdates() {
  ++m_iterating;
  // Components enabled during this pass get their Start and Update next frame.
  size_t n = m_live.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = m_live[i];
    if (!c || c->m_started) continue;
    c->m_started = true;
    c->Start();
  }
  // A second loop, so that the pending Start calls come before the first Update. Slots are read
  // again because a callback may have emptied one.
  for (size_t i = 0; i < n; ++i) {
    Component* c = m_live[i];
    if (c && c->m_started) c->Update();
  }
  --m_iterating;
}

void Scene::RunLateUpdates() {
  ++m_iterating;
  size_t n = m_live.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = m_live[i];
    if (c && c->m_started) c->LateUpdate();
  }
  --m_iterating;
  // Close the holes left by components that went away this frame.
  if (m_live.size() > m_liveCount) {
    // For example [A, null, B] becomes [A, B], and B's slot changes from 2 to 1.
    size_t w = 0;
    for (size_t i = 0; i < m_live.size(); ++i)
      if (Component* c = m_live[i]) {
        c->m_liveSlot = int(w);
        m_live[w++] = c;
      }
    m_live.resize(w);
  }
}

void Scene::QueueDestroy(GameObject* obj) {
  obj->m_destroying = true;
  // An object queued twice is destroyed once: the second Ref then resolves to null.
  m_destroyQueue.emplace_back(obj);
}

void Scene::QueueDestroy(Component* c) { m_componentDestroyQueue.emplace_back(c); }

void Scene::FlushDestroys() {
  // Destroy callbacks may queue more; loop until quiet.
  while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
    auto components = std::move(m_componentDestroyQueue);
    m_componentDestroyQueue.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c || c->m_destroyed) continue;
      GameObject* owner = c->m_gameObject;
      owner->DisableComponent(c);
      c->StopAllTasks();
      if (c->m_awoken) {
        // Set before the callback, so code that OnDestroy calls already sees the component as
        // destroyed.
        c->m_destroyed = true;
        c->OnDestroy();
      }
      c->m_destroyed = true;
      auto& list = owner->m_components;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    auto objects = std::move(m_destroyQueue);
    m_destroyQueue.clear();
    for (auto& ref : objects)
      if (GameObject* obj = ref.Get()) DestroyNow(obj);
  }
}

void Scene::DestroyNow(GameObject* obj) {
  obj->TearDown();
  auto owned = Detach(obj);
  owned.reset();
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* obj) {
  // A null parent means that the object is a root.
  auto& list = obj->m_parent ? obj->m_parent->m_children : m_roots;
  auto it = std::find_if(list.begin(), list.end(), [obj](const auto& p) { return p.get() == obj; });
  assert(it != list.end());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  obj->m_parent = nullptr;
  return owned;
}

void Scene::AttachUnder(std::unique_ptr<GameObject> obj, GameObject* parent, int index) {
  obj->m_parent = parent;
  auto& list = parent ? parent->m_children : m_roots;
  // Among three siblings, index 1 inserts in second place, while -1 or 3 appends.
  if (index < 0 || index >= int(list.size()))
    list.push_back(std::move(obj));
  else
    list.insert(list.begin() + index, std::move(obj));
}
