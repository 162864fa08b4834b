/*
 * Registers the scaler's two settings for templates; the scale computation itself is defined in
 * Canvas.cpp.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/TemplateTypeRegistrar.h"

namespace {
const TemplateTypeRegistrar<CanvasScaler> registrar("CanvasScaler", [](auto& type) {
  type.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
});
}  // namespace
