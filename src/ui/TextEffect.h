#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/reactive/Subscription.h"

class Label;

// Cycles the colour of the label on its object: while active and enabled,
// every 0.07 s of scaled time the text takes the next colour of
// `effectColor` (wrapping). Without colours a tick changes nothing. On
// deactivation the text goes back to `originColor`. The in-run labels set
// `effectColor` directly.
class TextEffect : public Component {
 public:
  static constexpr float TickSeconds = 0.07f;

  Color originColor = Color::White();
  std::vector<Color> effectColor;
  Label* originText = nullptr;
  int effIndex = 0;

  void SetEffectColor(std::vector<Color> colors) { effectColor = std::move(colors); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tick();
  Subscription m_timer;
};
