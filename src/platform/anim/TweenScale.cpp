/*
 * Sets the local scale to the blend of from and to at each sampled curve value, and registers both
 * for templates.
 */
#include "platform/anim/TweenScale.h"

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/anim/TweenerTemplateFields.h"

void TweenScale::Apply(float value) { transform()->SetLocalScale(Lerp(from, to, value)); }

namespace {
const TemplateTypeRegistrar<TweenScale> registrar("TweenScale", [](auto& type) {
  TweenerFields(type);
  type.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
});
}  // namespace
