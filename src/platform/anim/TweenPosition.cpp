/*
 * Writes the blended position to the transform at each sample, and registers the tween's fields
 * for templates.
 */
#include "platform/anim/TweenPosition.h"

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/anim/TweenerTemplateFields.h"

void TweenPosition::Apply(float value) {
  Vec3 p = Lerp(from, to, value);
  // Read on each sample; from and to are not converted when it changes.
  if (worldSpace)
    transform()->SetPosition(p);
  else
    transform()->SetLocalPosition(p);
}

namespace {
const TemplateTypeRegistrar<TweenPosition> registrar("TweenPosition", [](auto& type) {
  TweenerFields(type);
  type.Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to)
      .Field("worldSpace", &TweenPosition::worldSpace);
});
}  // namespace
