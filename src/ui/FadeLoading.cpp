/*
 * Drives a screen cover from a count of running work. The coroutines raise and lower
 * runningLoadings; Update turns that count into an alpha and reports full cover through
 * shouldLoading, which the coroutines wait for before they start their work. They hold the overlay
 * through a Ref and check it again after each wait, so an overlay that is gone ends the wait
 * instead of blocking it forever.
 */
#include "ui/FadeLoading.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

FadeLoading* FadeLoading::instance() { return TakeInstance(_instance); }

void FadeLoading::ResetState() { ResetInstance(_instance); }

void FadeLoading::ResetCounts() {
  LoadingOverlay::ResetCounts();
  shouldLoading = false;
}

// Reads _instance directly rather than through instance(), so asking does not create the overlay.
bool FadeLoading::IsIdle() {
  FadeLoading* f = _instance.Get();
  return !f || (f->runningLoadings == 0 && (!f->bgImage || !f->bgImage->gameObject()->activeSelf()));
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
  // A frame of 0.05 s gives a step of 0.25, so the alpha goes from 0 to 1 in four frames.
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

// Without an overlay (its template failed to load) the task runs uncovered.
Task FadeLoading::coProcess(Task task) {
  Ref<FadeLoading> self = instance();
  if (FadeLoading* f = self.Get()) {
    // Cleared so that a run starting under an already black screen waits for the next Update to
    // confirm the cover.
    f->shouldLoading = false;
    ++f->runningLoadings;
  }
  co_await EndOfFrame{};
  while (self && !self->shouldLoading) co_await EndOfFrame{};
  co_await std::move(task);
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  if (FadeLoading* f = self.Get()) --f->runningLoadings;
}

Task FadeLoading::coAction(std::function<void()> action) {
  Ref<FadeLoading> self = instance();
  if (FadeLoading* f = self.Get()) ++f->runningLoadings;
  while (self && !self->shouldLoading) co_await NextFrame{};
  // Runs synchronously between the increment and the decrement, so the black cannot begin to lift
  // halfway through it. An empty action still goes through the whole cover.
  if (action) action();
  if (FadeLoading* f = self.Get()) --f->runningLoadings;
}

namespace {
const TemplateTypeRegistrar<FadeLoading> registrar("FadeLoading", [](auto& type) {
  type.Field("bgImage", &FadeLoading::bgImage).Field("bgColor", &FadeLoading::bgColor);
});
}  // namespace
