#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/reactive/Subscription.h"

class SpriteRenderer;

// Flashes the first sprite below it between two colours every 200 ms while
// switched on; with reduced motion it shows the second colour steadily
// instead. Scaled time.
class BlinkSprite : public Component {
 public:
  static constexpr float Period = 0.2f;

  SpriteRenderer* mainSprite = nullptr;  // observer, below this object
  Color originalColor = Color::White();
  Color destColor = {1, 0, 0, 1};
  Subscription blinkEvent;

  void SetEnable(bool value);

 protected:
  void OnDisable() override;
};
