/*
 * Registers InstanceManagerManaged under its name during static initialisation, before main.
 */
#include "resources/InstanceManagerManaged.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<InstanceManagerManaged> registrar("InstanceManagerManaged");
}  // namespace
