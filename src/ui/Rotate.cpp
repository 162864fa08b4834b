/*
 * Imitates a turn in depth on a flat view by converting stored angles into a z rotation and a
 * cosine-scaled size each frame.
 */
#include "ui/Rotate.h"

#include <cmath>

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void Rotate::Start() {
  Transform* t = transform();
  angle = {0, 0, t->localRotation()};
  // Kept because Apply scales from this value; starting from the current scale would compound the
  // cosines frame after frame.
  m_baseScale = t->localScale();
}

void Rotate::Update() {
  angle.y += DegreesPerSecond * Time::deltaTime();
  Apply();
}

void Rotate::Apply() {
  Transform* t = transform();
  t->SetLocalRotation(angle.z);
  // With a base width of 2, angle.y = 60 gives a width of 1 and angle.y = 180 gives -2, the mirror
  // image.
  t->SetLocalScale(
      {m_baseScale.x * std::cos(angle.y * DegToRad), m_baseScale.y * std::cos(angle.x * DegToRad), m_baseScale.z});
}

namespace {
const TemplateTypeRegistrar<Rotate> registrar("Rotate", [](auto& type) { type.Field("angle", &Rotate::angle); });
}  // namespace
