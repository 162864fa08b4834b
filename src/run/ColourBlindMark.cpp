/*
 * Sets the mark's visibility from the player's setting on each enable; a component without a mark
 * does nothing.
 */
#include "run/ColourBlindMark.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "ui/Accessibility.h"

void ColourBlindMark::OnEnable() {
  if (mark) mark->SetActive(Accessibility::ColourBlind());
}

namespace {
const TemplateTypeRegistrar<ColourBlindMark> registrar("ColourBlindMark",
                                                       [](auto& type) { type.Field("mark", &ColourBlindMark::mark); });
}  // namespace
