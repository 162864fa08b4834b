#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Template;

// The instance pool: every object shown for a while and then removed comes
// from here and goes back here instead of being destroyed. Per template it
// keeps the instances made from it; a request hands out the most recently
// made one that is not in use, or makes a new one. Waiting instances are
// children of the inactive holder "Deactivated Objects". Main thread only.
class InstanceManager : public MonoSingleton<InstanceManager> {
 public:
  // Built-in resource by path ("Char/Etc/FinishLine"); null when no such template.
  GameObject* GetFromResources(std::string_view path);
  // From the loaded bundles; null when the template is not available.
  GameObject* GetFromAssetBundle(std::string_view path);
  // Frame task: loads from the bundles, then calls `callback` with an instance or null.
  Task GetFromAssetBundleAsync(std::string path, std::function<void(GameObject*)> callback);
  // An instance of `source`, handed out: at the top level of the scene, active.
  GameObject* GetFromSource(const Template* source);
  // Makes sure one instance of the template waits in the pool.
  void PreloadFromResources(std::string_view path);
  // Gives `obj` back, with every pooled object inside it. Null is ignored;
  // an object the pool did not hand out is only set active.
  void Return(GameObject* obj);
  // Destroys every waiting instance and forgets it.
  void Cleanup();

  bool IsActivated(const GameObject* obj) const;
  GameObject* deactivatedObjectContainer() const { return m_container.Get(); }
  // Instances ever made from `source` that still exist, in creation order.
  size_t InstanceCount(const Template* source) const;

 protected:
  void Awake() override;

 private:
  using Key = std::pair<uint32_t, uint32_t>;
  static Key KeyOf(const GameObject* o) { return {o->handleIndex(), o->handleGeneration()}; }
  GameObject* Container();
  GameObject* Pick(const Template* source);

  std::map<const Template*, std::vector<Ref<GameObject>>> objectLists;
  std::set<Key> activatedObjects;
  Ref<GameObject> m_container;
};
