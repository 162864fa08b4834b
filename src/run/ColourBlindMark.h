#pragma once

#include "platform/Component.h"

class GameObject;

// On the root of a run object's visual: shows its colour-blind mark (a
// badge whose outline shape and symbol tell the object's kind, never its
// colour) while the player has that mode on, and hides it otherwise.
// Decided each time the visual is enabled, which a pooled visual is at
// every spawn, so a change of the setting holds from the next object.
class ColourBlindMark : public Component {
 public:
  GameObject* mark = nullptr;  // observer: the badge below this object (template)

 protected:
  void OnEnable() override;
};
