/*
 * Adds each frame's turn to whatever rotation the object has.
 */
#include "ui/Rotation2D.h"

#include "platform/Time.h"
#include "platform/Transform.h"

void Rotation2D::Update() {
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() + 1000.0f * Time::deltaTime());
}
