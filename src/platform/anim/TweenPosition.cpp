/*
 * Blends from and to, then writes the result as a world or local position.
 */
#include "platform/anim/TweenPosition.h"

#include "platform/Transform.h"

void TweenPosition::Apply(float value) {
  Vec3 p = Lerp(from, to, value);
  if (worldSpace)
    transform()->SetPosition(p);
  else
    transform()->SetLocalPosition(p);
}
