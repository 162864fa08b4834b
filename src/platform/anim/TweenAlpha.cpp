/*
 * Gives one blended alpha to the IAlphaTarget components of the object, then passes the same value
 * to onAlpha.
 */
#include "platform/anim/TweenAlpha.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/anim/IAlphaTarget.h"

void TweenAlpha::Apply(float value) {
  float a = Lerp(from, to, value);
  for (const auto& c : gameObject()->components())
    if (auto* target = dynamic_cast<IAlphaTarget*>(c.get())) target->SetAlpha(a);
  if (onAlpha) onAlpha(a);
}
