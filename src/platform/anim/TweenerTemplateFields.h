#pragma once

#include "platform/EnumUtil.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateRegistry.h"
#include "platform/anim/Tweener.h"

// The template fields every tween shares (TweenPosition, TweenScale,
// TweenAlpha); each tween's registrar adds them before its own.

template <>
struct EnumInfo<Tweener::Style> {
  using T = Tweener::Style;
  static constexpr EnumEntry<T> entries[] = {{T::Once, "Once"}, {T::Loop, "Loop"}, {T::PingPong, "PingPong"}};
};

template <class T>
void TweenerFields(ComponentTypeBuilder<T>& b) {
  b.Field("duration", &T::duration)
      .Field("delay", &T::delay)
      .Field("curve", &T::curve)
      .Field("style", &T::style)
      .Field("playOnStart", &T::playOnStart)
      .Field("ignoreTimeScale", &T::ignoreTimeScale);
}
