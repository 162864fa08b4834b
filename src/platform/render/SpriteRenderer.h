#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/anim/IAlphaTarget.h"
#include "platform/render/Renderer.h"

// Draws an image in world space, centred on its object (pivot at the middle).
// The image's size in world units is its natural size / pixelsPerUnit
// unless `size` is set. Tiled mode repeats the image over `size` at its
// natural size. `textureOffset` shifts the image inside the drawn area in
// texture units (1 = one whole tile) and wraps, so a map layer scrolls by
// adding to offset.y. Rotation and scale come from the transform.
class SpriteRenderer : public Renderer, public IAlphaTarget {
 public:
  enum class DrawMode { Simple, Tiled };

  static constexpr float DefaultPixelsPerUnit = 100;

  const std::string& sprite() const { return m_sprite; }
  // Art path without extension, as the content names it ("UI/Sprites/btn_green").
  void SetSprite(std::string path) { m_sprite = std::move(path); }
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size;  // world units; (0, 0): natural size
  float pixelsPerUnit = DefaultPixelsPerUnit;
  Vec2 textureOffset;

  // World size of one image (natural size / pixels per unit); (0, 0) if missing.
  Vec2 NaturalWorldSize() const;
  // The drawn area in local units before the transform's scale.
  Vec2 DrawnSize() const;

  // Fades (tweens, animation clips) change the colour's alpha.
  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }

  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;
  // Opaque art at full alpha, unrotated, whose drawn area holds the whole view.
  bool CoversView(const RenderContext& ctx) override;

 private:
  std::string m_sprite;
  // A tint held for several frames is baked into the art (see Draw).
  uint32_t m_tint = 0xffffff;
  int m_tintFrames = 0;
  int m_drawnW = 0, m_drawnH = 0;  // pixel size of the last draw, and for how many frames
  int m_sizeFrames = 0;
};
