#pragma once

#include <functional>

#include "platform/Component.h"

class Image;

// One timed power-up widget of the game screen: runs for its effect's
// duration (the player's HeroData, scaled time, so it stands still in a
// pause or hit stop) and then reports the end. A second Set restarts it.
class ItemEffectData : public Component {
 public:
  enum class ItemEffect { none = 0, power_up = 1, shield = 2, gold_up = 3, magnet = 4 };

  ItemEffect EffectType = ItemEffect::none;  // authored
  Image* iconImage = nullptr;                // observer, in the widget (template)

  // Starts (or restarts) the timer with the full duration of EffectType.
  void Set(std::function<void(ItemEffect, bool)> cbEnd);
  // Stops without a report.
  void Release() { isOn = false; }
  bool IsOn() const { return isOn; }
  // Fraction of the duration already elapsed, 0..1.
  float RemainValue() const { return remainValue; }
  float EffectDuration() const { return effectDuration; }
  // The duration of `type` in seconds (game_parameter row 1); none keeps `fallback`.
  static float DurationOf(ItemEffect type, float fallback);

 protected:
  void Update() override;

 private:
  float startTime = 0;
  std::function<void(ItemEffect, bool)> callback;
  bool isOn = false;
  float effectDuration = 0;
  float remainValue = 0;
};
