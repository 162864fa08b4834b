/*
 * Lends out objects by template path and takes them back for reuse. Get hands out the object that
 * has waited longest or instantiates a new one, and Return parks it under the pool. Objects on
 * loan are not tracked, so the caller must return each under the path it was taken from.
 */
#include "ui/UIPool.h"

#include <algorithm>

#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateTypeRegistrar.h"
#include "ui/GlobalUtils.h"

void UIPool::Start() { transform()->SetLocalPosition({1500, 0, 0}); }

GameObject* UIPool::Get(const std::string& path, GameObject* parent) {
  GameObject* obj = nullptr;
  auto& queue = m_pool[path];
  // An object may have been destroyed while it waited; such entries yield null and are dropped
  // until a live one turns up.
  while (!obj && !queue.empty()) {
    obj = queue.front().Get();
    queue.pop_front();
  }
  if (!obj) {
    const Template* t = TemplateLibrary::Get().LoadFromResources(path);
    if (!t) return nullptr;
    obj = t->Instantiate();
  }
  GlobalUtils::SetParent(obj, parent);
  if (!obj->activeSelf()) obj->SetActive(true);
  return obj;
}

void UIPool::Return(const std::string& path, GameObject* obj, bool bDestroy) {
  if (!obj) return;
  if (bDestroy) {
    GameObject::Destroy(obj);
    return;
  }
  obj->SetActive(false);
  obj->SetParent(gameObject(), true);
  auto& queue = m_pool[path];
  // Returning an object twice must not queue it twice, or Get would lend it to two users at once.
  if (std::find(queue.begin(), queue.end(), Ref<GameObject>(obj)) == queue.end()) queue.push_back(obj);
}

// Counts queue entries, including any whose object has been destroyed since. Using find avoids
// creating an empty queue for an unknown path.
size_t UIPool::QueuedCount(const std::string& path) const {
  auto it = m_pool.find(path);
  return it == m_pool.end() ? 0 : it->second.size();
}

namespace {
const TemplateTypeRegistrar<UIPool> registrar("UIPool");
}  // namespace
