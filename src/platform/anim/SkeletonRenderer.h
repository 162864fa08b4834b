#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/anim/IAlphaTarget.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Renderer.h"

// Draws the SkeletonAnimation on its object: each visible attachment's image
// (TextureCache, rasterised at the drawn size) over its unit square, back to
// front, tinted by `color`. Render phase; the pose is whatever the last
// Advance computed.
class SkeletonRenderer : public Renderer, public IAlphaTarget {
 public:
  Color color = Color::White();

  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;
  float alpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

 private:
  std::vector<SkeletonAnimation::DrawItem> m_items;
};
