/*
 * Counts a task and spaces it out by frames without waiting for any cover. Process starts the
 * coroutine on the overlay object, while ProcessAsync hands the same coroutine to the caller to
 * await.
 */
#include "ui/ImmediatelyLoading.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"

ImmediatelyLoading* ImmediatelyLoading::instance() { return TakeInstance(_instance); }

void ImmediatelyLoading::ResetState() { ResetInstance(_instance); }

void ImmediatelyLoading::ResetCounts() {
  LoadingOverlay::ResetCounts();
  shouldLoading = false;
}

void ImmediatelyLoading::Process(Task task) {
  if (ImmediatelyLoading* i = instance()) i->StartTask(coProcess(std::move(task)));
}

Task ImmediatelyLoading::ProcessAsync(Task task) { return coProcess(std::move(task)); }

Task ImmediatelyLoading::coProcess(Task task) {
  Ref<ImmediatelyLoading> self = instance();
  if (ImmediatelyLoading* i = self.Get()) {
    i->shouldLoading = false;
    ++i->runningLoadings;
  }
  co_await EndOfFrame{};
  co_await std::move(task);
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  // The overlay is looked up again through the Ref, because it may have gone while the task ran; a
  // plain pointer kept from above could dangle.
  if (ImmediatelyLoading* i = self.Get()) --i->runningLoadings;
}

namespace {
const TemplateTypeRegistrar<ImmediatelyLoading> registrar("ImmediatelyLoading");
}  // namespace
