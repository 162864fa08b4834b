#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Image;

// Keeps an invisible overlay up while a frame task runs; with `blockInput`
// its background is shown and takes the pointer. Counts its runs so that
// nested and overlapping ones share it.
class TransparentLoading : public Component {
 public:
  static constexpr const char* TemplatePath = "UI/Loading/TransparentLoading";
  static inline int runningLoadings = 0;
  static inline int blockInputs = 0;

  Image* bgImage = nullptr;

  static TransparentLoading* instance();
  static void Process(bool blockInput, Task task);
  static Task ProcessAsync(bool blockInput, Task task);
  static void ResetState();

 protected:
  void Awake() override;

 private:
  static Task coProcess(bool blockInput, Task task);
  static inline Ref<TransparentLoading> _instance;
};
