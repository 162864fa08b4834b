#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

// Runs a frame task with the fade's frame spacing and nothing shown: one
// end-of-frame point before, two after.
class ImmediatelyLoading : public Component {
 public:
  static constexpr const char* TemplatePath = "UI/Loading/ImmediatelyLoading";
  static inline bool shouldLoading = false;
  static inline int runningLoadings = 0;

  static ImmediatelyLoading* instance();
  static void Process(Task task);
  static Task ProcessAsync(Task task);
  static void ResetState();

 private:
  static Task coProcess(Task task);
  static inline Ref<ImmediatelyLoading> _instance;
};
