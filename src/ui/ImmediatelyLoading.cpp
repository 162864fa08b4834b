#include "ui/ImmediatelyLoading.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "resources/InstanceManager.h"

ImmediatelyLoading* ImmediatelyLoading::instance() {
  if (ImmediatelyLoading* i = _instance.Get()) return i;
  GameObject* obj = InstanceManager::Instance()->GetFromResources(TemplatePath);
  ImmediatelyLoading* i = obj ? obj->GetComponent<ImmediatelyLoading>() : nullptr;
  if (!i) {
    Log::Error("ImmediatelyLoading: template '", TemplatePath, "' has no ImmediatelyLoading");
    return nullptr;
  }
  _instance = i;
  return i;
}

void ImmediatelyLoading::ResetState() {
  shouldLoading = false;
  runningLoadings = 0;
  instance();
}

void ImmediatelyLoading::Process(Task task) {
  if (ImmediatelyLoading* i = instance()) i->StartTask(coProcess(std::move(task)));
}

Task ImmediatelyLoading::ProcessAsync(Task task) { return coProcess(std::move(task)); }

Task ImmediatelyLoading::coProcess(Task task) {
  shouldLoading = false;
  ++runningLoadings;
  co_await EndOfFrame{};
  co_await std::move(task);
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  --runningLoadings;
}
