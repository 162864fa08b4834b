#pragma once

#include "platform/Component.h"

// Fades and shields a subtree: `alpha` multiplies every graphic below,
// `blocksRaycasts` false lets the pointer through the subtree,
// `interactable` false keeps its controls from responding.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
