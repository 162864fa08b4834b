#pragma once

#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/ui/Graphic.h"

// Draws the SkeletonAnimation on the same object inside a canvas (story
// scenes, logos): skeleton space (y up) is placed with its origin at the
// centre of this object's rectangle, `unitPixels` canvas units per
// skeleton unit, tinted by `color` and the canvas groups' alpha. Render
// phase; the pose is whatever the animation's last Advance computed. The
// object's own rotation is not applied (story art turns its bones instead).
// Never a raycast target: the scene's buttons sit above it.
class SkeletonGraphic : public Graphic {
 public:
  float unitPixels = 1;

  SkeletonGraphic() { raycastTarget = false; }
  void DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) override;
  bool AddDrawState(DrawHash& hash) const override;
  bool Raycast(Vec2, const Rect&) const override { return false; }

 private:
  std::vector<Skeleton::DrawItem> m_items;
};
