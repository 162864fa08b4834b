#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Task.h"
#include "platform/Transform.h"

class Scene;

// A node of the scene: name, tag, layer, active flag, transform, children
// (owned) and components (owned). Activation is hierarchical: an object is
// active in the hierarchy when it and all its ancestors are active.
class GameObject : public Object {
 public:
  // The new object is owned by `parent`, or by the active scene's root list.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Deferred: the object stays usable until the end of the frame.
  static void Destroy(GameObject* obj);
  // At once; never call on an object whose code is on the stack.
  static void DestroyImmediate(GameObject* obj);

  ~GameObject() override;

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::string tag = "Untagged";
  int layer = 0;
  bool isStatic = false;

  Transform* transform() { return &m_transform; }
  const Transform* transform() const { return &m_transform; }
  GameObject* parent() const { return m_parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  bool isDestroying() const { return m_destroying; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // Frame task owned by the object itself.
  TaskHandle StartTask(Task task);
  void StopAllTasks();

  Scene* scene() const { return m_scene; }

 private:
  friend class Scene;
  friend class Component;
  GameObject(Scene* scene, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    GetComponents(out);
    for (const auto& child : m_children) child->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void Activate();
  void Deactivate();
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void StopOwnTasks();
  // Runs OnDisable/OnDestroy in the subtree and stops its tasks.
  void TearDown();

  Scene* m_scene;
  std::string m_name;
  Transform m_transform;
  GameObject* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<TaskHandle> m_tasks;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroying = false;
  bool m_tornDown = false;
};
