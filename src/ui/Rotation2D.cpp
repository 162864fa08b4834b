/*
 * Turns an object at a fixed rate whatever the frame rate: a frame of 0.02 s adds 20 degrees.
 */
#include "ui/Rotation2D.h"

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void Rotation2D::Update() {
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() + 1000.0f * Time::deltaTime());
}

namespace {
const TemplateTypeRegistrar<Rotation2D> registrar("Rotation2D");
}  // namespace
