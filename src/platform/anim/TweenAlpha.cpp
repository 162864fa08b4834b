/*
 * Blends from and to by the curve value Tweener hands over, and passes the alpha to the object's
 * targets before the callback.
 */
#include "platform/anim/TweenAlpha.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/IAlphaTarget.h"
#include "platform/anim/TweenerTemplateFields.h"

void TweenAlpha::Apply(float value) {
  float a = Lerp(from, to, value);
  // Components are looked through on each sample, so nothing about the targets is cached.
  for (const auto& c : gameObject()->components())
    if (auto* target = dynamic_cast<IAlphaTarget*>(c.get())) target->SetAlpha(a);
  if (onAlpha) onAlpha(a);
}

namespace {
const TemplateTypeRegistrar<TweenAlpha> registrar("TweenAlpha", [](auto& type) {
  TweenerFields(type);
  type.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
});
}  // namespace
