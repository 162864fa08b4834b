/*
 * Registers the fields a template can set on the effect component; length and startTime are left
 * out as runtime state.
 */
#include "resources/EffectManagerManaged.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<EffectManagerManaged> registrar("EffectManagerManaged", [](auto& type) {
  type.Field("ForcedLength", &EffectManagerManaged::ForcedLength)
      .Field("AutoDestroyTime", &EffectManagerManaged::AutoDestroyTime)
      .Field("IsLoop", &EffectManagerManaged::IsLoop);
});
}  // namespace
