/*
 * Shows one shared overlay for as long as at least one task runs under it. Each run passes through
 * coProcess, which raises the counters before it awaits the task and lowers them afterwards, so
 * the first run in shows an object and the last one out hides it. The progress bar has a counter
 * of its own, kept by coProgress inside such a run. Process starts the work on the overlay itself,
 * while ProcessAsync hands it to the caller to await.
 */
#include "ui/TransparentLoading.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Image.h"

TransparentLoading* TransparentLoading::instance() { return TakeInstance(_instance); }

void TransparentLoading::ResetState() { ResetInstance(_instance); }

void TransparentLoading::ResetCounts() {
  LoadingOverlay::ResetCounts();
  blockInputs = 0;
  m_progressRuns = 0;
  m_progress = nullptr;
  if (progressBar) progressBar->gameObject()->SetActive(false);
}

void TransparentLoading::OnTaken() {
  PlaceOnTop();
  gameObject()->SetActive(false);
}

void TransparentLoading::Awake() {
  if (bgImage) bgImage->gameObject()->SetActive(false);
  if (progressBar) progressBar->gameObject()->SetActive(false);
}

void TransparentLoading::Update() {
  // Progress outside the range is cut off: 1.2 draws a full bar, -0.5 an empty one.
  if (m_progress && progressFill) progressFill->fillAmount = std::clamp(m_progress(), 0.0f, 1.0f);
}

Task TransparentLoading::ProcessWithProgress(Task task, std::function<float()> progress) {
  // The bar's task is wrapped inside the overlay's, so the bar is put away before the overlay's
  // own count drops.
  return ProcessAsync(false, coProgress(std::move(task), std::move(progress)));
}

Task TransparentLoading::coProgress(Task task, std::function<float()> progress) {
  Ref<TransparentLoading> self = instance();
  if (TransparentLoading* t = self.Get()) {
    // The latest run takes over the bar: its source replaces the earlier one and the fill starts
    // again from empty.
    t->m_progress = progress;
    if (t->progressFill) t->progressFill->fillAmount = 0;
    if (t->m_progressRuns++ == 0 && t->progressBar) t->progressBar->gameObject()->SetActive(true);
  }
  co_await std::move(task);
  // Looked up again through the Ref, because the overlay may have been destroyed during the wait.
  TransparentLoading* t = self.Get();
  if (!t) co_return;
  // Two overlapping runs take the count through 1, 2, 1, 0; only the last to finish drops the
  // source and hides the bar.
  if (t->m_progressRuns-- == 1) {
    t->m_progress = nullptr;
    if (t->progressBar) t->progressBar->gameObject()->SetActive(false);
  }
}

void TransparentLoading::Process(bool blockInput, Task task) {
  TransparentLoading* t = instance();
  if (!t) return;
  // Activated here so that the object is already active when it is given the task; the count
  // itself is raised in coProcess.
  if (t->runningLoadings == 0) t->gameObject()->SetActive(true);
  t->StartTask(coProcess(blockInput, std::move(task)));
}

Task TransparentLoading::ProcessAsync(bool blockInput, Task task) {
  if (TransparentLoading* t = instance(); t && t->runningLoadings == 0) t->gameObject()->SetActive(true);
  return coProcess(blockInput, std::move(task));
}

// Without an overlay (its template failed to load) the task runs unshielded.
Task TransparentLoading::coProcess(bool blockInput, Task task) {
  Ref<TransparentLoading> self = instance();
  if (TransparentLoading* t = self.Get()) {
    if (t->runningLoadings++ == 0) t->gameObject()->SetActive(true);
    // Counted apart from the overlay: when a blocking run ends beside a plain one, the background
    // goes but the overlay stays.
    if (blockInput && t->blockInputs++ == 0 && t->bgImage) t->bgImage->gameObject()->SetActive(true);
  }
  co_await std::move(task);
  TransparentLoading* t = self.Get();
  if (!t) co_return;
  // Deactivating stops the tasks the overlay owns; this one has no wait left.
  if (t->runningLoadings-- == 1) t->gameObject()->SetActive(false);
  if (blockInput && t->blockInputs-- == 1 && t->bgImage) t->bgImage->gameObject()->SetActive(false);
}

namespace {
const TemplateTypeRegistrar<TransparentLoading> registrar("TransparentLoading", [](auto& type) {
  type.Field("bgImage", &TransparentLoading::bgImage)
      .Field("progressBar", &TransparentLoading::progressBar)
      .Field("progressFill", &TransparentLoading::progressFill);
});
}  // namespace
