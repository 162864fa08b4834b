#pragma once

#include <deque>
#include <map>
#include <string>

#include "core/MonoSingleton.h"
#include "platform/Ref.h"

// A pool of list items keyed by template path (stage items, housing items,
// mission items). Waiting items are inactive children of the pool's own
// object, which sits off screen.
class UIPool : public MonoSingleton<UIPool> {
 public:
  // The next waiting item for `path`, or a new one; parented to `parent`, active.
  GameObject* Get(const std::string& path, GameObject* parent);
  // Destroys with `bDestroy`; otherwise deactivates and queues it once.
  void Return(const std::string& path, GameObject* obj, bool bDestroy);
  size_t QueuedCount(const std::string& path) const;

 protected:
  void Start() override;

 private:
  std::map<std::string, std::deque<Ref<GameObject>>> m_pool;
};
