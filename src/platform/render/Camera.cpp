/*
 * Keeps a list of the enabled cameras, picks the main one from it and converts points between
 * world, viewport and screen space. Enabling and disabling edit the list; main() scans it, and
 * EnsureMain() builds a tagged camera when that scan finds none. World and screen points convert
 * into each other by way of viewport space, using the camera's position, orthographicSize and
 * output pixel size.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& v = Enabled();
  // Keeps the order of the others, which main() relies on for its fallback, and leaves no pointer
  // to this camera behind.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

Camera* Camera::EnsureMain() {
  if (Camera* existing = main()) return existing;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  return cam->AddComponent<Camera>();
}

float Camera::FitSize(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return DesignSize;
  float r = float(screenHeight) / float(screenWidth);
  // At 720 x 1600, r is 2.22 and the size becomes 6.4 * 1.25 = 8, so the visible width stays 7.2
  // units; a square screen keeps 6.4 and shows more at the sides.
  return r > DesignAspect ? DesignSize * r / DesignAspect : DesignSize;
}

int Camera::pixelWidth() const {
  if (m_overrideW > 0) return m_overrideW;
  Engine* e = Engine::Current();
  // The design width stands in without an engine or a sized window, so the result is always
  // positive and can be divided by.
  return e && e->window().width() > 0 ? e->window().width() : 720;
}

int Camera::pixelHeight() const {
  if (m_overrideH > 0) return m_overrideH;
  Engine* e = Engine::Current();
  return e && e->window().height() > 0 ? e->window().height() : 1280;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 cam = transform()->position();
  float halfH = orthographicSize;
  float halfW = orthographicSize * aspect();
  // With the camera at x = 0, size 6.4 and a 720 x 1280 output, halfW is 3.6, so world x 1.8 gives
  // 1.8 / 7.2 + 0.5 = 0.75.
  return {(world.x - cam.x) / (2 * halfW) + 0.5f, (world.y - cam.y) / (2 * halfH) + 0.5f, world.z - cam.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 cam = transform()->position();
  float halfH = orthographicSize;
  float halfW = orthographicSize * aspect();
  return {cam.x + (viewport.x - 0.5f) * 2 * halfW, cam.y + (viewport.y - 0.5f) * 2 * halfH, cam.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

namespace {
const TemplateTypeRegistrar<Camera> registrar("Camera", [](auto& type) {
  type.Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
});
}  // namespace
