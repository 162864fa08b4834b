/*
 * Converts through the main camera or, without one, a fixed view centred on the origin: at 7.2
 * units wide, world x 1.8 becomes 1.8 / 7.2 + 0.5 = 0.75.
 */
#include "run/RunView.h"

#include "platform/render/Camera.h"

namespace RunView {

Vec3 WorldToViewport(Vec3 world) {
  if (Camera* cam = Camera::main()) return cam->WorldToViewportPoint(world);
  float h = Camera::DesignSize * 2, w = h / Camera::DesignAspect;
  return {world.x / w + 0.5f, world.y / h + 0.5f, world.z};
}

Vec3 ViewportToWorld(Vec3 viewport) {
  if (Camera* cam = Camera::main()) return cam->ViewportToWorldPoint(viewport);
  float h = Camera::DesignSize * 2, w = h / Camera::DesignAspect;
  return {(viewport.x - 0.5f) * w, (viewport.y - 0.5f) * h, viewport.z};
}

}  // namespace RunView
