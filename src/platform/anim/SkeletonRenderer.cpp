/*
 * Draws the skeleton's visible attachments and hashes the same inputs to describe what would be
 * drawn. Both methods refill `m_items` from `CollectDrawItems`, so the list only saves allocations
 * and carries nothing from one call to the next.
 */
#include "platform/anim/SkeletonRenderer.h"

#include <cmath>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/DrawHash.h"
#include "platform/render/DrawQuad.h"
#include "platform/render/TextureCache.h"

void SkeletonRenderer::Draw(const RenderContext& ctx) {
  auto* skeleton = gameObject()->GetComponent<SkeletonAnimation>();
  if (!skeleton || color.a <= 0) return;
  m_items.clear();
  skeleton->CollectDrawItems(m_items);
  for (const auto& item : m_items) {
    Vec2 px = DrawQuad::PixelSize(ctx, item.world, {1, 1});
    const Texture* tex = TextureCache::Get(TextureCache::WithoutExtension(item.attachment->image),
                                           CeilPixels(std::fabs(px.x)), CeilPixels(std::fabs(px.y)));
    if (!tex) continue;  // missing art is logged once by the cache
    // The quad runs from -0.5 to 0.5 on both axes, the unit square that `item.world` maps from.
    DrawQuad::Draw(ctx, tex->sdl, tex->width, tex->height, item.world, Rect{-0.5f, -0.5f, 1, 1}, Rect{0, 0, 1, 1},
                   color);
  }
}

// The pose gets a hash of its own so that endless loops can be added as ambient motion, while a
// pose with any one-shot animation counts as an ordinary change.
bool SkeletonRenderer::AddDrawState(DrawHash& hash, const RenderContext&) {
  auto* skeleton = gameObject()->GetComponent<SkeletonAnimation>();
  hash.Add(color).Add(skeleton);
  if (!skeleton) return true;
  m_items.clear();
  skeleton->CollectDrawItems(m_items);
  DrawHash pose;
  for (const auto& item : m_items) pose.Add(item.attachment).Add(item.attachment->image).Add(item.world);
  if (skeleton->LoopsOnly())
    hash.AddAmbient(pose);
  else
    hash.Add(pose.value());
  return true;
}

namespace {
const TemplateTypeRegistrar<SkeletonRenderer> registrar("SkeletonRenderer", [](auto& type) {
  type.Field("color", &SkeletonRenderer::color)
      .Setter("sortingLayer", &SkeletonRenderer::SetSortingLayerName)
      .Field("sortingOrder", &SkeletonRenderer::sortingOrder);
});
}  // namespace
