#pragma once

#include "platform/Task.h"
#include "ui/ScreenBase.h"

class CameraMovement;

// A loading shell: it takes the main camera's movement and starts the run
// music; entering and skipping do nothing. No part of the game switches to
// it today.
class TutorialScreen : public ScreenBase {
 public:
  Task OnLoading() override;
  void Skip() {}

  // Observes the main camera's component; null without a main camera.
  CameraMovement* mainCameraMovement = nullptr;
};
