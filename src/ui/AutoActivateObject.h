#pragma once

#include <functional>
#include <optional>

#include "platform/Component.h"

// Shows its object for a while: Begin(cb) shows it for 3 seconds of game
// time, then (checked every frame) calls the callback and hides it.
class AutoActivateObject : public Component {
 public:
  static constexpr float DefaultLength = 3;

  float startTime = 0;
  std::optional<float> length;  // seconds; none until Begin
  std::function<void()> callback;

  void Begin(std::function<void()> cb);

 protected:
  void Update() override;
};
