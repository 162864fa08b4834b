#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "ui/LoadingOverlay.h"

class Image;

// Covers the whole screen in black while a frame task runs. The fade in and
// out each take 0.2 s of unscaled time (they run while paused). Overlapping
// runs share the black: it lifts only after the last one ends.
//
//   frame 0:      runningLoadings += 1; the fade starts (Update, unscaled)
//   ~12 frames:   alpha reaches 1: shouldLoading, checked at end of frame
//   then:         the task runs to its end, two more end-of-frame points
//   then:         runningLoadings -= 1; at 0 the black fades out over 0.2 s
class FadeLoading : public LoadingOverlay {
 public:
  static constexpr const char* TemplatePath = "UI/Loading/FadeLoading";
  static constexpr float fadeTime = 0.2f;
  // The screen is fully covered (taken each frame before clamping).
  bool shouldLoading = false;

  Image* bgImage = nullptr;
  Color bgColor = Color::Black();

  // Taken from the pool and placed on the Top layer on first use.
  static FadeLoading* instance();
  static void Process(Task task);
  static Task ProcessAsync(Task task);
  // Calls `action` once the screen is covered; the black then lifts.
  static void Process(std::function<void()> action);
  // Start of the application: counters to 0, instance made.
  static void ResetState();
  static bool IsIdle();

 protected:
  void Awake() override;
  void Update() override;
  void ResetCounts() override;
  void OnTaken() override { PlaceOnTop(); }

 private:
  static Task coProcess(Task task);
  static Task coAction(std::function<void()> action);
  static inline Ref<FadeLoading> _instance;
};
