/*
 * Draws a skeleton's current pose inside a canvas rectangle and describes that pose for the draw
 * hash. Drawing collects the items from the animation on the same object, shifts a copy of the
 * render context so that the skeleton's origin falls on the rectangle's centre, and draws one
 * tinted quad per item. Both methods collect the items afresh, so neither depends on the other
 * having run.
 */
#include "platform/ui/SkeletonGraphic.h"

#include <cmath>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/DrawHash.h"
#include "platform/render/DrawQuad.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

void SkeletonGraphic::DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) {
  auto* animation = gameObject()->GetComponent<SkeletonAnimation>();
  Color tint = color;
  tint.a *= alpha;
  if (!animation || !animation->hasSkeleton() || tint.a <= 0) return;
  m_items.clear();
  animation->skeleton().CollectDrawItems(m_items);

  // A camera whose view maps skeleton space onto the rectangle: origin at
  // its centre, y up, one unit = unitPixels canvas units.
  RenderContext local = ctx;
  // Cleared in the copy, so that the position and scale set here describe the view.
  local.camera = nullptr;
  local.pixelsPerUnit = scale.x * unitPixels;
  if (local.pixelsPerUnit <= 0) return;
  const float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
  // On a screen 1000 wide with the rectangle's centre at 700 and 2 pixels per unit, x is -100,
  // which puts the origin 200 pixels right of the middle.
  local.cameraPosition = {(ctx.screenWidth * 0.5f - cx) / local.pixelsPerUnit,
                          (cy - ctx.screenHeight * 0.5f) / local.pixelsPerUnit};
  for (const auto& item : m_items) {
    Vec2 px = DrawQuad::PixelSize(local, item.world, {1, 1});
    // Absolute values, as a mirrored item can give a negative size, rounded up to whole pixels.
    const Texture* tex = TextureCache::Get(TextureCache::WithoutExtension(item.attachment->image),
                                           int(std::ceil(std::fabs(px.x))), int(std::ceil(std::fabs(px.y))));
    if (!tex) continue;  // missing art is logged once by the cache
    DrawQuad::Draw(local, tex->sdl, tex->width, tex->height, item.world, Rect{-0.5f, -0.5f, 1, 1}, Rect{0, 0, 1, 1},
                   tint);
  }
}

bool SkeletonGraphic::AddDrawState(DrawHash& hash) const {
  auto* animation = gameObject()->GetComponent<SkeletonAnimation>();
  hash.Add(color).Add(unitPixels).Add(animation);
  // Nothing is drawn in this case, so there is no pose to add.
  if (!animation || !animation->hasSkeleton()) return true;
  std::vector<Skeleton::DrawItem> items;
  animation->skeleton().CollectDrawItems(items);
  DrawHash pose;
  for (const auto& item : items) pose.Add(item.slot).Add(item.attachment).Add(item.attachment->image).Add(item.world);
  // A pose that only loops is handed over as ambient, apart from the ordinary state; any other
  // pose goes into the main hash, so each change of it changes the value.
  if (animation->LoopsOnly())
    hash.AddAmbient(pose);
  else
    hash.Add(pose.value());
  return true;
}

namespace {
const TemplateTypeRegistrar<SkeletonGraphic> registrar("SkeletonGraphic", [](auto& type) {
  type.Field("color", &SkeletonGraphic::color).Field("unitPixels", &SkeletonGraphic::unitPixels);
});
}  // namespace
