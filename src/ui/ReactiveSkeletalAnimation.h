#pragma once

#include <string>

#include "platform/Component.h"

// Each time its object becomes active, the skeletal animation on the same
// object goes back to its setup pose with its tracks cleared and plays
// `aniName` once on track 0.
class ReactiveSkeletalAnimation : public Component {
 public:
  std::string aniName;

 protected:
  void OnEnable() override;
};
