/*
 * Swaps a sprite between two colours on a repeating interval. SetEnable looks up the sprite and
 * subscribes; switching off disposes the subscription and disables the component, and OnDisable
 * puts the original colour back.
 */
#include "run/BlinkSprite.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/reactive/Reactive.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/Accessibility.h"

void BlinkSprite::SetEnable(bool value) {
  // A live subscription means the blink is already on, so a repeated switch-on starts no second
  // interval.
  if (value && blinkEvent.IsDisposed()) {
    mainSprite = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (mainSprite) mainSprite->color = originalColor;
    if (Accessibility::ReducedMotion()) {
      if (mainSprite) mainSprite->color = destColor;
      SetEnabled(true);
      return;
    }
    // The filter skips ticks while the component is inactive, without ending the subscription.
    blinkEvent =
        Reactive::Interval(Period).Where([this](int64_t) { return isActiveAndEnabled(); }).Subscribe([this](int64_t) {
          if (!mainSprite) return;
          mainSprite->color = mainSprite->color == originalColor ? destColor : originalColor;
        });
    blinkEvent.AddTo(this);
  } else if (!value) {
    blinkEvent.Dispose();
  }
  SetEnabled(value);
}

void BlinkSprite::OnDisable() {
  if (mainSprite) mainSprite->color = originalColor;
}

namespace {
const TemplateTypeRegistrar<BlinkSprite> registrar("BlinkSprite", [](auto& type) {
  type.Field("originalColor", &BlinkSprite::originalColor).Field("destColor", &BlinkSprite::destColor);
});
}  // namespace
