#pragma once

#include "platform/Component.h"
#include "platform/Task.h"
#include "ui/ScreenState.h"

class GameObject;

// Developer gallery for screenshots (--show-screen NAME): the normal boot
// runs, and once the intro is on screen this switches to the named screen
// (Title, Ending, ...), so a screen that a long flow leads to can be looked at.
class ScreenGallery : public Component {
 public:
  // Adds the gallery to the start-scene object when the command line asks
  // for one; an unknown name is logged and nothing is added.
  static void StartIfWanted(GameObject* start);

  ScreenState target = ScreenState::Intro;

 protected:
  void Start() override;

 private:
  Task coShow();
};
