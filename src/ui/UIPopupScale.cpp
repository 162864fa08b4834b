/*
 * Registers UIPopupScale by name, with UIPopup as base and its scale list.
 */
#include "ui/UIPopupScale.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<UIPopupScale, UIPopup> registrar("UIPopupScale", [](auto& type) {
  type.Field("tsmScaleList", &UIPopupScale::tsmScaleList);
});
}  // namespace
