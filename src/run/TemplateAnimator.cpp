/*
 * Lets templates configure an animator, sharing the controller cache kept by SkeletonMecanim.
 */
#include "run/TemplateAnimator.h"

#include "platform/TemplateTypeRegistrar.h"
#include "run/SkeletonMecanim.h"

// A failed load leaves the current controller in place; the loader has already logged it.
void TemplateAnimator::SetControllerFile(std::string path) {
  if (auto controller = SkeletonMecanim::LoadController(path)) SetController(controller);
}

namespace {
const TemplateTypeRegistrar<TemplateAnimator> registrar("Animator", [](auto& type) {
  type.Setter("controller", &TemplateAnimator::SetControllerFile)
      .Field("speed", &TemplateAnimator::speed)
      .Field("ignoreTimeScale", &TemplateAnimator::ignoreTimeScale);
});
}  // namespace
