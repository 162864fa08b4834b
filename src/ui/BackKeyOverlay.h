#pragma once

#include "platform/Component.h"

// A full-screen overlay over every popup and screen (an advertisement). While
// one is enabled and active the back key is its own: the screen manager hands
// the key to the newest such overlay and to nothing under it, so a back press
// during an advertisement neither pauses the run nor answers a popup below.
class BackKeyOverlay : public Component {
 public:
  ~BackKeyOverlay() override;

  // The back key reached this overlay.
  virtual void OnAndroidEscape() = 0;

  // The newest enabled overlay; null when none is shown.
  static BackKeyOverlay* Top();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
