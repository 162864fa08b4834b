#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

class GameObject;
class Label;

// The side banner ("FEVER!!"): from the pool ("UI/Prefab/GameLabel_Side")
// on the BG_Front layer; back to the pool at the end of its animation
// (OnFinish), then the callback.
class GameLabelObject_Side : public Component {
 public:
  static constexpr const char* TemplatePath = "UI/Prefab/GameLabel_Side";

  Label* labelGame = nullptr;         // observer (template)
  GameObject* feverEffect = nullptr;  // observer (template)
  float animationLength = 1.0f;       // seconds of scaled time until OnFinish

  // The banner, or null when the template cannot be made (logged).
  static GameLabelObject_Side* Create(const std::string& text, bool isEffect, std::function<void()> cbEnd);
  void OnFinish();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::function<void()> callback;
  float m_elapsed = 0;
};
