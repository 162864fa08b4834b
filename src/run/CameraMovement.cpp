/*
 * Animates an orthographic camera's size together with its object's local position. StartMovement
 * and ReverseMovement stop the move in progress and hand coMove the same two framings in opposite
 * order, so one move at a time drives the camera.
 */
#include "run/CameraMovement.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"

void CameraMovement::StartMovement(bool isOriginSize) {
  StopTask(m_move);
  if (!isOriginSize) {
    m_move = StartTask(coMove(fromSize, toSize, fromPos, toPos));
    return;
  }
  float aspect = ScreenStretch();
  Camera* cam = gameObject()->GetComponent<Camera>();
  // The stretched move begins at the camera's present size, which is kept in fromSize so that a
  // later ReverseMovement returns to it.
  if (cam) fromSize = cam->orthographicSize;
  // With a ratio of 1.25, a toSize of 6.4 becomes 8, and the positions grow by the same factor.
  m_move = StartTask(coMove(fromSize, toSize * aspect, fromPos * aspect, toPos * aspect));
}

void CameraMovement::ReverseMovement(bool isOriginSize) {
  StopTask(m_move);
  if (!isOriginSize) {
    m_move = StartTask(coMove(toSize, fromSize, toPos, fromPos));
    return;
  }
  float aspect = ScreenStretch();
  m_move = StartTask(coMove(toSize * aspect, fromSize, toPos * aspect, fromPos * aspect));
}

Task CameraMovement::coMove(float sizeFrom, float sizeTo, Vec3 posFrom, Vec3 posTo) {
  Camera* cam = gameObject()->GetComponent<Camera>();
  if (cam) cam->orthographicSize = sizeFrom;
  float start = Time::time();
  while (true) {
    // A duration of zero or less evaluates the curve at 1 straight away, which also avoids the
    // division.
    float c = movementCurve.Evaluate(duration > 0 ? (Time::time() - start) / duration : 1.0f);
    if (cam) cam->orthographicSize = sizeFrom + c * (sizeTo - sizeFrom);
    if (c >= 1) co_return;
    transform()->SetLocalPosition(Lerp(posFrom, posTo, c));
    co_await NextFrame{};
  }
}

float CameraMovement::ScreenStretch() {
  Engine* engine = Engine::Current();
  // Without an engine the factor is 1 and the framing stays as authored.
  return engine ? engine->window().tallScreenRatio() : 1.0f;
}

namespace {
const TemplateTypeRegistrar<CameraMovement> registrar("CameraMovement", [](auto& type) {
  type.Field("movementCurve", &CameraMovement::movementCurve)
      .Field("duration", &CameraMovement::duration)
      .Field("fromPos", &CameraMovement::fromPos)
      .Field("toPos", &CameraMovement::toPos)
      .Field("fromSize", &CameraMovement::fromSize)
      .Field("toSize", &CameraMovement::toSize);
});
}  // namespace
