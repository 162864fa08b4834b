#pragma once

#include <string>

#include "platform/anim/Animator.h"

// The Animator as object templates name it ("type": "Animator"): its state
// machine comes from a resource file, read once per path and shared.
//
//   { "type": "Animator", "controller": "Char/Move/player_anim.controller", "speed": 1 }
class TemplateAnimator : public Animator {
 public:
  void SetControllerFile(std::string path);
};
