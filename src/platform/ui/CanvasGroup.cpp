/*
 * Lets templates set the group's three values by name, through a registrar built at static
 * initialisation.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<CanvasGroup> registrar("CanvasGroup", [](auto& type) {
  type.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
});
}  // namespace
