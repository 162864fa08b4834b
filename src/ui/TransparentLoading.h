#pragma once

#include <functional>

#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/LoadingOverlay.h"

class Image;

// Keeps an invisible overlay up while a frame task runs; with `blockInput`
// its background is shown and takes the pointer. Counts its runs so that
// nested and overlapping ones share it.
class TransparentLoading : public LoadingOverlay {
 public:
  static constexpr const char* TemplatePath = "UI/Loading/TransparentLoading";
  // Running tasks that asked for the input-blocking background.
  int blockInputs = 0;

  Image* bgImage = nullptr;
  Image* progressBar = nullptr;   // the bar's track: shown while a download runs
  Image* progressFill = nullptr;  // filled from the left by the download's progress

  static TransparentLoading* instance();
  static void Process(bool blockInput, Task task);
  static Task ProcessAsync(bool blockInput, Task task);
  static void ResetState();
  // Keeps the overlay (without the input-blocking background) and its bar up
  // while `task` runs; `progress` (0 to 1) is read every frame in Update.
  static Task ProcessWithProgress(Task task, std::function<float()> progress);

 protected:
  void Awake() override;
  void Update() override;
  void ResetCounts() override;
  // Made inactive, under the Top layer.
  void OnTaken() override;

 private:
  static Task coProcess(bool blockInput, Task task);
  static Task coProgress(Task task, std::function<float()> progress);
  std::function<float()> m_progress;  // of the download shown last
  int m_progressRuns = 0;
  static inline Ref<TransparentLoading> _instance;
};
