/*
 * Sets the local scale to the blend of from and to.
 */
#include "platform/anim/TweenScale.h"

#include "platform/Transform.h"

void TweenScale::Apply(float value) { transform()->SetLocalScale(Lerp(from, to, value)); }
