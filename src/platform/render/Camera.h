#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

// Orthographic camera looking down -z at the plane z = 0. `orthographicSize`
// is half the view height in world units: 6.4 shows the 1280-pixel design
// height at 100 pixels per unit. The view width follows the output's aspect.
//
// Coordinates:
//   world     world units
//   viewport  0..1 from the left/bottom to the right/top of the view; z is
//             the world z minus the camera's z (distance in front)
//   screen    output pixels, origin bottom-left (as Input reports pointers)
class Camera : public Component {
 public:
  Camera* AsCamera() final { return this; }
  static constexpr float DesignSize = 6.4f;                // 1280 * 0.5 / 100
  static constexpr float DesignAspect = 1280.0f / 720.0f;  // height / width

  enum class ClearFlags { SolidColor, Nothing };

  float orthographicSize = DesignSize;
  Color backgroundColor = {0.09f, 0.07f, 0.06f, 1};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  uint32_t cullingMask = 0xffffffffu;  // bit n: objects on layer n are drawn
  float depth = 0;                     // lower draws first

  // The enabled camera tagged "MainCamera", else the first enabled camera, or null.
  static Camera* main();
  // The main camera, made (tagged "MainCamera", at z = -10) when the scene has none.
  static Camera* EnsureMain();
  // Orthographic size that keeps the design width visible: 6.4, times
  // r / ref when the screen is taller than 9:16 (r = height / width).
  static float FitSize(int screenWidth, int screenHeight);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
  // Output pixels per world unit: 100 for the design.
  float pixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize); }

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // Overrides the output size (tests of other shapes); 0 uses the window's.
  void SetPixelSizeOverride(int width, int height) {
    m_overrideW = width;
    m_overrideH = height;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_overrideW = 0, m_overrideH = 0;
};
