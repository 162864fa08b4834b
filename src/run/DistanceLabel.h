#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class TextRenderer;

// A distance marker ("50m") painted across the tunnel: a world object whose
// line and text sit on a sorting layer under the characters and obstacles,
// so it passes behind them. It rises with the world from the bottom edge of
// the field at the map's speed and asks to be removed once it has left the
// top of the screen, however tall (update phase, scaled time).
class DistanceLabel : public Component {
 public:
  static constexpr const char* TemplatePath = "UI/Prefab/DistanceLabel";

  TextRenderer* labelDistance = nullptr;  // observer (template)
  Vec3 worldPos, curPos;                  // world position; its viewport point last frame
  float moveSpeed = 2;
  std::function<void(GameObject*)> cbDelete;

  void Set(int distance, std::function<void(GameObject*)> cb);

 protected:
  void Update() override;
};
