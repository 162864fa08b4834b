#pragma once

#include <vector>

#include "platform/Component.h"

// Shows one of several children: Set(index) hides every entity, then shows
// entity[index] (also when it was already the selected one).
class StateToggle : public Component {
 public:
  std::vector<GameObject*> entity;
  int selected = 0;
  int Selected() const { return selected; }
  void Set(int index);
};
