#pragma once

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

  static TransparentLoading* instance();
  static void Process(bool blockInput, Task task);
  static Task ProcessAsync(bool blockInput, Task task);
  static void ResetState();

 protected:
  void Awake() override;
  void ResetCounts() override;
  // Made inactive, under the Top layer.
  void OnTaken() override;

 private:
  static Task coProcess(bool blockInput, Task task);
  static inline Ref<TransparentLoading> _instance;
};
