#pragma once

#include <vector>

#include "platform/Component.h"

class GameObject;

// One part type's picture inside a housing list row, on the picture's root
// object: its level markers, index = level 0 ... the part's maximum. The
// fields observe children of the row.
class HousingPartRoot : public Component {
 public:
  std::vector<GameObject*> stepFront;
  std::vector<GameObject*> stepCheck;
};
