#include "ui/FadeLoading.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "resources/InstanceManager.h"
#include "ui/UIMainRoot.h"

FadeLoading* FadeLoading::instance() {
  if (FadeLoading* f = _instance.Get()) return f;
  GameObject* obj = InstanceManager::Instance()->GetFromResources(TemplatePath);
  FadeLoading* f = obj ? obj->GetComponent<FadeLoading>() : nullptr;
  if (!f) {
    Log::Error("FadeLoading: template '", TemplatePath, "' has no FadeLoading");
    return nullptr;
  }
  if (UIMainRoot* root = UIMainRoot::Instance()) root->SetChild(UIMainRoot::UIRootType::Top, obj);
  _instance = f;
  return f;
}

void FadeLoading::ResetState() {
  shouldLoading = false;
  runningLoadings = 0;
  instance();
}

bool FadeLoading::IsIdle() {
  FadeLoading* f = _instance.Get();
  return runningLoadings == 0 && (!f || !f->bgImage || !f->bgImage->gameObject()->activeSelf());
}

void FadeLoading::Awake() {
  bgColor = {0, 0, 0, 0};
  if (bgImage) {
    bgImage->color = bgColor;
    bgImage->gameObject()->SetActive(false);
  }
}

void FadeLoading::Update() {
  if (!bgImage) return;
  float step = Time::unscaledDeltaTime() / fadeTime;
  float a = bgImage->color.a + (runningLoadings > 0 ? step : -step);
  shouldLoading = a >= 1;
  bgImage->gameObject()->SetActive(a > 0);
  bgImage->color = {bgColor.r, bgColor.g, bgColor.b, Clamp01(a)};
}

void FadeLoading::Process(Task task) {
  if (FadeLoading* f = instance()) f->StartTask(coProcess(std::move(task)));
}

Task FadeLoading::ProcessAsync(Task task) { return coProcess(std::move(task)); }

void FadeLoading::Process(std::function<void()> action) {
  if (FadeLoading* f = instance()) f->StartTask(coAction(std::move(action)));
}

Task FadeLoading::coProcess(Task task) {
  shouldLoading = false;
  ++runningLoadings;
  co_await EndOfFrame{};
  while (!shouldLoading) co_await EndOfFrame{};
  co_await std::move(task);
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  --runningLoadings;
}

Task FadeLoading::coAction(std::function<void()> action) {
  ++runningLoadings;
  while (!shouldLoading) co_await NextFrame{};
  if (action) action();
  --runningLoadings;
}
