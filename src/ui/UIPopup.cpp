/*
 * Registers the popup base type and its close handler for use in templates.
 */
#include "ui/UIPopup.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<UIPopup> registrar("UIPopup", [](auto& type) {
  type.Handler("ButtonEvent_Close", &UIPopup::ButtonEvent_Close);
});
}  // namespace
