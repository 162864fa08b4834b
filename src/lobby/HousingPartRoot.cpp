/*
 * Registers HousingPartRoot's two marker lists by name, so that a template can fill them.
 */
#include "lobby/HousingPartRoot.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<HousingPartRoot> registrar("HousingPartRoot", [](auto& type) {
  type.Field("stepFront", &HousingPartRoot::stepFront).Field("stepCheck", &HousingPartRoot::stepCheck);
});
}  // namespace
