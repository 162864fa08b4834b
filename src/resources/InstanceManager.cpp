/*
 * Lends out template instances and takes them back for reuse. objectLists holds the instances made
 * from each template and activatedObjects the keys of those lent out, so a listed object missing
 * from the set is free. GetFromSource picks or builds one, moves it out of the inactive container
 * and marks it; Return removes the mark and parks it there again. Cleanup destroys the free ones.
 */
#include "resources/InstanceManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "resources/InstanceManagerManaged.h"
#include "resources/ResourceManager.h"

void InstanceManager::Awake() { Container(); }

GameObject* InstanceManager::Container() {
  // The reference turns null if the container was destroyed, and a new one is then made.
  if (GameObject* c = m_container.Get()) return c;
  GameObject* c = GameObject::Create("Deactivated Objects", gameObject());
  c->SetActive(false);
  m_container = c;
  return c;
}

GameObject* InstanceManager::GetFromResources(std::string_view path) {
  const Template* t = TemplateLibrary::Get().LoadFromResources(path);
  return t ? GetFromSource(t) : nullptr;
}

GameObject* InstanceManager::GetFromAssetBundle(std::string_view path) {
  const Template* t = TemplateLibrary::Get().LoadFromBundle(path);
  return t ? GetFromSource(t) : nullptr;
}

Task InstanceManager::GetFromAssetBundleAsync(std::string path, std::function<void(GameObject*)> callback) {
  // The wait keeps the callback out of the caller's frame step even when the
  // template is at hand. Otherwise the catalogue load brings in the template's
  // bundle (after the catalogue and the bundle's dependencies).
  co_await NextFrame{};
  if (!TemplateLibrary::Get().LoadFromBundle(path))
    co_await ResourceManager::Instance()->LoadAssetAsync<BytesAsset>(path + ".json",
                                                                     [](std::shared_ptr<BytesAsset>) {});
  GameObject* obj = GetFromAssetBundle(path);
  if (!obj) Log::Warn("no template '", path, "' in the bundles");
  if (callback) callback(obj);
}

// Does not mark the object it gives. GetFromSource must do so before the next Pick, or the same
// object would be handed out twice; PreloadFromResources leaves it unmarked, so it stays free for
// the next request.
GameObject* InstanceManager::Pick(const Template* source) {
  auto& list = objectLists[source];
  // Runs backwards so that erasing a dead entry does not shift those still to be visited.
  for (size_t i = list.size(); i-- > 0;) {
    GameObject* o = list[i].Get();
    if (!o || o->isDestroying()) {
      list.erase(list.begin() + long(i));
      continue;
    }
    if (!activatedObjects.count(KeyOf(o))) return o;
  }
  // Built under the inactive container, where it stays until it is lent out.
  GameObject* made = source->Instantiate(Container());
  made->AddComponent<InstanceManagerManaged>();
  list.push_back(made);
  return made;
}

GameObject* InstanceManager::GetFromSource(const Template* source) {
  if (!source) return nullptr;
  GameObject* o = Pick(source);
  o->SetParent(nullptr, false);
  activatedObjects.insert(KeyOf(o));
  return o;
}

void InstanceManager::PreloadFromResources(std::string_view path) {
  const Template* t = TemplateLibrary::Get().LoadFromResources(path);
  if (!t) return;
  GameObject* o = Pick(t);
  if (o->parent() != Container()) o->SetParent(Container(), false);
}

void InstanceManager::Return(GameObject* obj) {
  if (!obj) return;
  // GetFromSource does not activate what it lends, so an object its user switched off would
  // otherwise come out inactive next time.
  obj->SetActive(true);
  // Pooled objects attached below this one are found too, and each goes back to the container
  // separately instead of staying under its borrower.
  std::vector<InstanceManagerManaged*> markers = obj->GetComponentsInChildren<InstanceManagerManaged>(true);
  for (size_t i = markers.size(); i-- > 0;) {
    GameObject* o = markers[i]->gameObject();
    auto it = activatedObjects.find(KeyOf(o));
    // An object that is not lent out is skipped, so returning it twice does no harm to the
    // records.
    if (it == activatedObjects.end()) continue;
    activatedObjects.erase(it);
    o->SetParent(Container(), false);
  }
}

void InstanceManager::Cleanup() {
  for (auto& [source, list] : objectLists) {
    std::vector<Ref<GameObject>> kept;
    for (const auto& r : list) {
      GameObject* o = r.Get();
      if (!o) continue;
      // Objects on loan stay listed, so that they can be reused after their return.
      if (activatedObjects.count(KeyOf(o))) {
        kept.push_back(r);
      } else {
        GameObject::Destroy(o);
      }
    }
    list = std::move(kept);
  }
}

bool InstanceManager::IsActivated(const GameObject* obj) const { return obj && activatedObjects.count(KeyOf(obj)); }

size_t InstanceManager::InstanceCount(const Template* source) const {
  // Uses find because indexing would add an empty list for an unknown template. The count covers
  // free and lent instances, leaving out destroyed ones.
  auto it = objectLists.find(source);
  if (it == objectLists.end()) return 0;
  size_t n = 0;
  for (const auto& r : it->second)
    if (r) ++n;
  return n;
}
