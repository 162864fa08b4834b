#include "run/ColourBlindMark.h"

#include "platform/GameObject.h"
#include "ui/Accessibility.h"

void ColourBlindMark::OnEnable() {
  if (mark) mark->SetActive(Accessibility::ColourBlind());
}
