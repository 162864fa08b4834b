#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"
#include "platform/anim/AnimationCurve.h"

// Zooms and pans the camera on its object between two framings along
// `movementCurve` over `duration` seconds (scaled time). With
// `isOriginSize` the framing is scaled by the window's tall-screen ratio
// (the same figure as UIMainRoot::AspectRatio), for screens taller than the
// design.
class CameraMovement : public Component {
 public:
  AnimationCurve movementCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  float duration = 1;
  Vec3 fromPos, toPos;
  float fromSize = 6.4f, toSize = 6.4f;

  void StartMovement(bool isOriginSize);
  void ReverseMovement(bool isOriginSize);

 private:
  Task coMove(float sizeFrom, float sizeTo, Vec3 posFrom, Vec3 posTo);
  static float ScreenStretch();
  TaskHandle m_move;
};
