/*
 * Registers the mask component under its name for use in templates.
 */
#include "platform/ui/RectMask.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<RectMask> registrar("RectMask");
}  // namespace
