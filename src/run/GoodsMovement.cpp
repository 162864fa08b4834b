/*
 * Runs one flight at a time: Set records the start and the target, Update moves along the curve by
 * elapsed time, and arrival ends the flight and passes on the data stored by SetEndCallback. That
 * data has to be in place before the flight arrives.
 */
#include "run/GoodsMovement.h"

#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/GlobalUtils.h"

void GoodsMovement::Set(Vec3 targetPos) {
  fTime = 0;
  isStart = true;
  // With both control points on the start, the cubic Bezier is a straight line covering c cubed of
  // the way: c = 0.5 gives one eighth, so the flight speeds up towards the target.
  startPos = passPos1 = passPos2 = transform()->localPosition();
  endPos = targetPos;
}

void GoodsMovement::SetEndCallback(ActorBase::ObjectType type, const heroRow* hero, const itemRow* item,
                                   EndCallback cb) {
  objType = type;
  heroData = hero;
  itemData = item;
  cbEnd = std::move(cb);
}

void GoodsMovement::Update() {
  if (!isStart) return;
  fTime += Time::deltaTime();
  // The last frame lands exactly on the counter.
  bool arrived = fTime >= FlightTime;
  if (arrived) fTime = FlightTime;
  float c = curve.Evaluate(fTime / FlightTime);
  transform()->SetLocalPosition(GlobalUtils::CalculateCubicBezierPoint(c, startPos, passPos1, passPos2, endPos));
  if (!arrived) return;
  // Cleared before the report, so a callback that calls Set starts a new flight that stays on.
  isStart = false;
  if (cbEnd) cbEnd(objType, heroData, itemData);
}

namespace {
const TemplateTypeRegistrar<GoodsMovement> registrar("GoodsMovement",
                                                     [](auto& type) { type.Field("curve", &GoodsMovement::curve); });
}  // namespace
