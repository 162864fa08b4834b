#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/anim/AnimationCurve.h"

// A one-second timer with optional spin that reports its end; it records a
// Bezier path but does not move the object. Update phase, scaled time.
class BezierMovement : public Component {
 public:
  static constexpr float SpinDegreesPerSecond = 1000;

  float fTime = 0;
  Vec3 startPos, passPos1, passPos2, endPos;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  bool isOn = false;
  bool isRotate = false;
  std::function<void()> cbEnd;

  void Set(Vec3 ptEnd, bool rot);
  void SetEndCallback(std::function<void()> cb) { cbEnd = std::move(cb); }

 protected:
  void Update() override;
};
