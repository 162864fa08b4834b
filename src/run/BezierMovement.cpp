/*
 * Adds up scaled time while switched on and, once the total passes one second, switches itself off
 * and calls the end callback.
 */
#include "run/BezierMovement.h"

#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void BezierMovement::Set(Vec3 ptEnd, bool rot) {
  startPos = transform()->localPosition();
  passPos1 = passPos2 = Vec3(endPos.x, endPos.y, 0);
  endPos = ptEnd;
  isOn = true;
  isRotate = rot;
}

void BezierMovement::Update() {
  if (!isOn) return;
  // The step follows the frame time: a frame of 0.02 s turns the object by 20 degrees.
  if (isRotate) transform()->SetLocalRotation(transform()->localRotation() + SpinDegreesPerSecond * Time::deltaTime());
  fTime += Time::deltaTime();
  if (fTime > 1) {
    fTime = 1;
    // Cleared before the callback, so that a Set made inside it is not undone on return.
    isOn = false;
    if (cbEnd) cbEnd();
  }
}

namespace {
const TemplateTypeRegistrar<BezierMovement> registrar("BezierMovement",
                                                      [](auto& type) { type.Field("curve", &BezierMovement::curve); });
}  // namespace
