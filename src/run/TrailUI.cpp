/*
 * Converts the target's screen centre to a world position on each update.
 */
#include "run/TrailUI.h"

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void TrailUI::Update() {
  Camera* cam = Camera::main();
  // Without a target or a main camera the object stays where it was last put.
  if (!targetUI || !cam) return;
  Vec2 c = targetUI->screenRect().center();
  Vec3 world = cam->ScreenToWorldPoint({c.x, c.y, 0});
  transform()->SetPosition({world.x, world.y, Depth});
}

namespace {
const TemplateTypeRegistrar<TrailUI> registrar("TrailUI",
                                               [](auto& type) { type.Field("targetUI", &TrailUI::targetUI); });
}  // namespace
