#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TaskScheduler.h"

// The one scene the game runs in: root objects, the update list of live
// components, frame tasks and deferred destruction. Main thread only.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene GameObject::Create uses when no parent is given.
  static Scene* Active() { return s_active; }
  void MakeActive() { s_active = this; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
  TaskScheduler& tasks() { return m_tasks; }

  // First object active in the hierarchy with that name, depth first.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : m_roots)
      if (!root->isDestroying())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Frame phases, called by the engine in this order.
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroys();
  // Destroys every object at once (shutdown, tests).
  void Clear();

  size_t liveComponentCount() const { return m_liveCount; }

 private:
  friend class GameObject;
  friend class Component;

  void AddLive(Component* c);
  void RemoveLive(Component* c);
  void QueueDestroy(GameObject* obj);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* obj);
  std::unique_ptr<GameObject> Detach(GameObject* obj);
  void AttachUnder(std::unique_ptr<GameObject> obj, GameObject* parent, int index = -1);
  GameObject* FindIn(const GameObject* at, std::string_view name) const;

  static inline Scene* s_active = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_roots;
  std::vector<Component*> m_live;  // holes are nullptr, compacted after a pass
  size_t m_liveCount = 0;
  int m_iterating = 0;
  std::vector<Ref<GameObject>> m_destroyQueue;
  std::vector<Ref<Component>> m_componentDestroyQueue;
  TaskScheduler m_tasks;  // last member: destroyed first, while objects still exist
};
