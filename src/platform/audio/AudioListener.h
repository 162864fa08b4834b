#pragma once

#include "platform/Component.h"

// The ears of the scene. The game is 2D and unpositioned, so the listener
// only carries the global volume (0..1) that scales everything the mixer plays.
class AudioListener : public Component {
 public:
  static void SetVolume(float volume);
  static float volume();
};
