#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

class Label;
class RectTransform;
class TextEffect;

// A short floating text over the play field ("PERFECT!!", "HIT!!",
// "CLEAR"): taken from the pool ("UI/Prefab/GameLabel"), placed on the
// BG_Front layer at a world point, back to the pool `Duration` seconds of
// real time after its appear animation ends (OnEnd).
class GameLabelObject : public Component {
 public:
  enum class EffecType : int32_t { none = 0, red = 1, yellow = 2, rainbow = 3 };
  static constexpr const char* TemplatePath = "UI/Prefab/GameLabel";

  static const std::vector<Color>& TextEffectColor_Red();
  static const std::vector<Color>& TextEffectColor_Yellow();
  static const std::vector<Color>& TextEffectColor_Green();
  static const std::vector<Color>& TextEffectColor_Rainbow();

  Label* labelGame = nullptr;  // observer, below this object (template)
  float Duration = 0.5f;       // seconds of unscaled time after the animation
  float appearLength = 0.3f;   // seconds of unscaled time of the appear animation (authored)

  // The label, or null when the template cannot be made (logged).
  static GameLabelObject* Create(Vec3 worldPosition, const std::string& text, EffecType effectType, int fontSize,
                                 float fDuration);
  // Shared conversion to BG_Front coordinates.
  static Vec3 WorldToUIPosition(Vec3 worldPos);
  // End of the appear animation (animation event, or the label's own timer).
  void OnEnd();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Task coReturn();
  RectTransform* rect = nullptr;
  bool m_ending = false;
  float m_elapsed = 0;
};
