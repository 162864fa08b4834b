#include "run/RunView.h"

#include "platform/render/Camera.h"

namespace RunView {

CameraFit CameraFor(int screenWidth, int screenHeight) {
  float half = FieldHeight / 2;
  if (screenWidth > 0 && screenHeight > 0) {
    float tall = float(screenHeight) / float(screenWidth);
    if (tall * FieldWidth > FieldHeight) half = tall * FieldWidth / 2;
  }
  return {half, {0, FieldBottom + half, CameraZ}};
}

Vec3 HudPoint(Vec3 design) {
  Camera* cam = Camera::main();
  if (!cam || cam->pixelWidth() <= 0) return design;
  // The canvas matches the width, so the HUD keeps its design pixels
  // measured from the top centre; only the view below them changes.
  constexpr float DesignWidth = 720, DesignPixelsPerUnit = 100;
  const float canvasHeight = DesignWidth * float(cam->pixelHeight()) / float(cam->pixelWidth());
  const float fromTop = (Camera::DesignSize - design.y) * DesignPixelsPerUnit;
  const Vec3 v = {0.5f + design.x * DesignPixelsPerUnit / DesignWidth, 1 - fromTop / canvasHeight, 0};
  const Vec3 world = cam->ViewportToWorldPoint(v);
  return {world.x, world.y, design.z};
}

Vec3 WorldToViewport(Vec3 world) {
  return {world.x / FieldWidth + 0.5f, (world.y - FieldBottom) / FieldHeight, world.z - CameraZ};
}

Vec3 ViewportToWorld(Vec3 viewport) {
  return {(viewport.x - 0.5f) * FieldWidth, FieldBottom + viewport.y * FieldHeight, viewport.z + CameraZ};
}

}  // namespace RunView
