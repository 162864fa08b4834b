/*
 * Connects a component to its object and scene: enabling goes through the GameObject, while tasks
 * and destruction go to the Scene. The flags m_awoken, m_live and m_destroyed are read here but
 * set elsewhere.
 */
#include "platform/Component.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

Component::~Component() = default;

// Needs an owner: m_gameObject is still null in a constructor.
Transform* Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // The new flag is kept even when no callback may run yet, for instance before Awake.
  if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed || !m_awoken) return;
  if (enabled)
    m_gameObject->EnableComponent(this);
  else
    m_gameObject->DisableComponent(this);
}

bool Component::isActiveAndEnabled() const { return m_live; }

TaskHandle Component::StartTask(Task task) {
  if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed) {
    // Matches the rule that tasks only run on active objects.
    Log::Warn("StartTask on an inactive object '", m_gameObject ? m_gameObject->name() : std::string("?"), "' ignored");
    return {};
  }
  return m_gameObject->scene()->tasks().Start(std::move(task), this, &m_tasks);
}

void Component::StopTask(TaskHandle& handle) {
  handle.Stop();
  handle = {};
}

void Component::StopAllTasks() {
  // Moved out first, so the loop does not walk m_tasks while stopping tasks might change it.
  auto tasks = std::move(m_tasks);
  m_tasks.clear();
  for (auto& h : tasks) h.Stop();
}

void Component::Destroy(Component* component) {
  if (!component || component->m_destroyed || !component->m_gameObject) return;
  component->m_gameObject->scene()->QueueDestroy(component);
}
