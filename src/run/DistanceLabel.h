#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class Label;
class RectTransform;

// A distance marker ("50m") on the BG_Front layer that rises with the world
// from the bottom edge of the view at the map's speed and asks to be
// removed once it has left the top of the screen, however tall (update
// phase, scaled time).
class DistanceLabel : public Component {
 public:
  static constexpr const char* TemplatePath = "UI/Prefab/DistanceLabel";

  Label* labelDistance = nullptr;  // observer (template)
  Vec3 worldPos, uiPos, curPos;
  float moveSpeed = 2;
  std::function<void(GameObject*)> cbDelete;

  void Set(int distance, std::function<void(GameObject*)> cb);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  RectTransform* rect = nullptr;
};
