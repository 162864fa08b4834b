/*
 * Sets the orthographic size once, from the window's size at start, so this component does not
 * follow a later resize; without a camera or an engine it leaves everything as it was.
 */
#include "ui/FixedCameraSize.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/Camera.h"

void FixedCameraSize::Start() {
  cam = gameObject()->GetComponent<Camera>();
  Engine* e = Engine::Current();
  if (!cam || !e) return;
  cam->orthographicSize = Camera::FitSize(e->window().width(), e->window().height());
}

namespace {
const TemplateTypeRegistrar<FixedCameraSize> registrar("FixedCameraSize");
}  // namespace
