#include "ui/TransparentLoading.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "resources/InstanceManager.h"
#include "ui/UIMainRoot.h"

TransparentLoading* TransparentLoading::instance() {
  if (TransparentLoading* t = _instance.Get()) return t;
  GameObject* obj = InstanceManager::Instance()->GetFromResources(TemplatePath);
  TransparentLoading* t = obj ? obj->GetComponent<TransparentLoading>() : nullptr;
  if (!t) {
    Log::Error("TransparentLoading: template '", TemplatePath, "' has no TransparentLoading");
    return nullptr;
  }
  if (UIMainRoot* root = UIMainRoot::Instance()) root->SetChild(UIMainRoot::UIRootType::Top, obj);
  obj->SetActive(false);
  _instance = t;
  return t;
}

void TransparentLoading::ResetState() {
  runningLoadings = 0;
  blockInputs = 0;
  instance();
}

void TransparentLoading::Awake() {
  if (bgImage) bgImage->gameObject()->SetActive(false);
}

void TransparentLoading::Process(bool blockInput, Task task) {
  TransparentLoading* t = instance();
  if (!t) return;
  if (runningLoadings == 0) t->gameObject()->SetActive(true);
  t->StartTask(coProcess(blockInput, std::move(task)));
}

Task TransparentLoading::ProcessAsync(bool blockInput, Task task) {
  if (TransparentLoading* t = instance(); t && runningLoadings == 0) t->gameObject()->SetActive(true);
  return coProcess(blockInput, std::move(task));
}

Task TransparentLoading::coProcess(bool blockInput, Task task) {
  TransparentLoading* t = instance();
  if (runningLoadings++ == 0 && t) t->gameObject()->SetActive(true);
  if (blockInput && blockInputs++ == 0 && t && t->bgImage) t->bgImage->gameObject()->SetActive(true);
  co_await std::move(task);
  t = _instance.Get();
  // Deactivating stops the tasks the overlay owns; this one has no wait left.
  if (runningLoadings-- == 1 && t) t->gameObject()->SetActive(false);
  if (blockInput && blockInputs-- == 1 && t && t->bgImage) t->bgImage->gameObject()->SetActive(false);
}
