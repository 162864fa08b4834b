/*
 * Keeps the present controller when the file fails to load.
 */
#include "run/TemplateAnimator.h"

#include "run/SkeletonMecanim.h"

void TemplateAnimator::SetControllerFile(std::string path) {
  if (auto controller = SkeletonMecanim::LoadController(path)) SetController(controller);
}
