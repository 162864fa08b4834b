#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/Task.h"

class Camera;
class GameObject;
class Renderer;
class Transform;

// A behaviour attached to a scene object, which owns it. Lifecycle, all on
// the main thread:
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time it becomes enabled and active
//   Start       once, before its first Update
//   Update      every frame while enabled and active (update phase)
//   LateUpdate  every frame after the task phase
//   OnDisable   when disabled, deactivated or destroyed
//   OnDestroy   once, when destroyed (only if Awake ran)
// Frame tasks started here stop when the object is deactivated or this
// component (or its object) is destroyed; disabling the component alone
// leaves them running.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return m_gameObject; }
  Transform* transform() const;
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Destroyed this frame: still attached until the end-of-frame flush.
  bool isDestroyed() const { return m_destroyed; }
  // What the render system looks for in every component it walks past each
  // frame, answered without a dynamic_cast (which cost more than the walk).
  virtual Renderer* AsRenderer() { return nullptr; }
  virtual Camera* AsCamera() { return nullptr; }

  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle& handle);
  void StopAllTasks();

  // Deferred to the end of the frame.
  static void Destroy(Component* component);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Runs just before Awake; for engine-level bases (singletons) so that a
  // derived Awake need not remember to call up.
  virtual void OnBaseAwake() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_live = false;  // enabled, awake and active: in the scene's update list
  bool m_destroyed = false;
  int m_liveSlot = -1;
  std::vector<TaskHandle> m_tasks;
};
