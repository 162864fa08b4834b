#pragma once

#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/LoadingOverlay.h"

// Runs a frame task with the fade's frame spacing and nothing shown: one
// end-of-frame point before, two after.
class ImmediatelyLoading : public LoadingOverlay {
 public:
  static constexpr const char* TemplatePath = "UI/Loading/ImmediatelyLoading";
  bool shouldLoading = false;

  static ImmediatelyLoading* instance();
  static void Process(Task task);
  static Task ProcessAsync(Task task);
  static void ResetState();

 protected:
  void ResetCounts() override;

 private:
  static Task coProcess(Task task);
  static inline Ref<ImmediatelyLoading> _instance;
};
