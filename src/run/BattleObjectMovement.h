#pragma once

#include <functional>

#include "platform/Math.h"
#include "run/Movement.h"

class GameObject;

// Rises from the bottom edge of the view at the map's speed and asks to be
// removed on every frame it spends above the top edge. Update phase.
class BattleObjectMovement : public Movement {
 public:
  Vec3 curPos;  // view coordinates
  float moveSpeed = 2;
  Vec3 worldPos;
  std::function<void(GameObject*)> cbDelete;

  void Set(std::function<void(GameObject*)> cb);

 protected:
  void Update() override;
};
