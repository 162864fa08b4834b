/*
 * Carries a scene object through creation, waking, enabling, re-parenting and tear-down.
 * UpdateActiveInHierarchy passes a change of activity down the tree and stops at nodes whose
 * effective state stays the same. A component wakes the first time its object is active, then goes
 * live and back through EnableComponent and DisableComponent, which pair the scene's live list
 * with OnEnable and OnDisable. Callbacks run in the middle of these walks, so state flags are set
 * before the calls and read again after them.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"
#include "platform/Scene.h"

GameObject::GameObject(Scene* scene, std::string name) : m_scene(scene), m_name(std::move(name)), m_transform(this) {}

GameObject::~GameObject() {
  // Children and components go first, leaf to root, while this object is
  // still whole for their destructors.
  m_children.clear();
  m_components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Scene* scene = parent ? parent->m_scene : Scene::Active();
  assert(scene && "GameObject::Create needs an active scene (start the Engine first)");
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<GameObject> obj(new GameObject(scene, std::move(name)));
  GameObject* raw = obj.get();
  // Copied directly because a new object has no components to wake. Under an inactive parent it
  // starts inactive in the hierarchy although its own flag is true.
  raw->m_activeInHierarchy = parent ? parent->m_activeInHierarchy : true;
  scene->AttachUnder(std::move(obj), parent);
  return raw;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->m_destroying) return;
  obj->m_scene->QueueDestroy(obj);
}

void GameObject::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  obj->m_scene->DestroyNow(obj);
}

// The owner is set before any callback, so Awake can reach its object. On an inactive object the
// component is only stored, and Activate wakes it later.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->m_gameObject = this;
  m_components.push_back(std::move(c));
  if (m_activeInHierarchy && !m_destroying) {
    raw->m_awoken = true;
    raw->OnBaseAwake();
    raw->Awake();
    // Read again because Awake may have disabled the component or switched the object off.
    if (raw->m_enabled && m_activeInHierarchy && !raw->m_destroyed) EnableComponent(raw);
  }
}

void GameObject::EnableComponent(Component* c) {
  if (c->m_live) return;
  m_scene->AddLive(c);
  c->OnEnable();
}

void GameObject::DisableComponent(Component* c) {
  if (!c->m_live) return;
  m_scene->RemoveLive(c);
  c->OnDisable();
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // Under an inactive parent only the flag changes: the result stays false, and no callback runs
  // until the parent turns on.
  UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && m_activeSelf;
  // A child switched off by its own flag gets false under either parent state, so its whole
  // subtree is skipped here.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  if (now)
    Activate();
  else
    Deactivate();
}

void GameObject::Activate() {
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (c->m_destroyed) continue;
    if (!c->m_awoken) {
      c->m_awoken = true;
      c->OnBaseAwake();
      c->Awake();
    }
    // Checked for each component, since an earlier one's callback may have deactivated the object.
    if (c->m_enabled && m_activeInHierarchy) EnableComponent(c);
  }
  // Passes the current flag rather than true, for the case where a callback above turned this
  // object off.
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy(m_activeInHierarchy);
}

void GameObject::Deactivate() {
  // These tasks end for good; Activate does not start them again.
  StopOwnTasks();
  for (size_t i = 0; i < m_components.size(); ++i) DisableComponent(m_components[i].get());
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy(false);
}

void GameObject::StopOwnTasks() {
  StopAllTasks();
  for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->StopAllTasks();
}

void GameObject::TearDown() {
  // Guards against a second pass when a callback leads back here. With m_destroying set first,
  // Attach stores new components without waking them and StartTask refuses new tasks.
  if (m_tornDown) return;
  m_tornDown = true;
  m_destroying = true;
  StopOwnTasks();
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    DisableComponent(c);
    // OnDestroy pairs with Awake: a component that never woke is only marked.
    if (c->m_awoken && !c->m_destroyed) {
      c->m_destroyed = true;
      c->OnDestroy();
    }
    c->m_destroyed = true;
  }
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->TearDown();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // Walks up from the new parent; meeting this object would mean a loop of owners cut off from the
  // scene.
  for (GameObject* p = parent; p; p = p->m_parent)
    if (p == this) {
      Log::Error("SetParent: '", m_name, "' cannot become a child of its own descendant '", parent->m_name, "'");
      return;
    }
  // Must be read while the old parent still applies.
  Vec3 world = m_transform.position();
  float worldRot = m_transform.rotation();
  Vec3 worldScale = m_transform.lossyScale();
  auto self = m_scene->Detach(this);
  m_scene->AttachUnder(std::move(self), parent);
  if (worldPositionStays) {
    m_transform.SetPosition(world);
    m_transform.SetRotation(worldRot);
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 gives 3. A zero
    // axis cannot be divided by and takes the world value.
    Vec3 ps = parent ? parent->m_transform.lossyScale() : Vec3::One();
    m_transform.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
  }
  // Comes last so that activation callbacks see the new parent and placement.
  UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

int GameObject::siblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  int from = siblingIndex();
  if (from < 0) return;
  // Out-of-range indexes go to the nearest end.
  int to = std::clamp(index, 0, int(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[size_t(from)]);
  list.erase(list.begin() + from);
  // `to` is the final position, counted after the removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  list.insert(list.begin() + to, std::move(self));
}

TaskHandle GameObject::StartTask(Task task) {
  if (!m_activeInHierarchy || m_destroying) {
    Log::Warn("StartTask on inactive object '", m_name, "' ignored");
    return {};
  }
  return m_scene->tasks().Start(std::move(task), this, &m_tasks);
}

void GameObject::StopAllTasks() {
  // Stopping runs the tasks' destructors, which may start new tasks here.
  auto tasks = std::move(m_tasks);
  // Tasks started during the stops are recorded apart from the list being walked, so they survive
  // this call.
  m_tasks.clear();
  for (auto& h : tasks) h.Stop();
}
