#pragma once

#include "platform/Math.h"
#include "platform/Transform.h"

struct RenderContext;
struct SDL_Texture;
struct TextureBlocks;

// Draws `texture` (or a flat colour when null) over the local rectangle
// `local` (x, y = bottom-left, y up, world units) mapped by `toWorld`,
// showing the texture part `uv` (0..1, v = 0 at the top row). Axis-aligned
// quads become plain copies (fast on the software renderer); rotated ones
// become two triangles. `flipX/flipY` mirror the picture inside the rect.
// With the texture's `blocks`, an unscaled, unmirrored copy skips the empty
// blocks and copies the opaque ones without blending (same pixels).
class DrawQuad {
 public:
  static void Draw(const RenderContext& ctx, SDL_Texture* texture, int texW, int texH, const Transform::Affine& toWorld,
                   Rect local, Rect uv, Color color, bool flipX = false, bool flipY = false,
                   const TextureBlocks* blocks = nullptr);
  // Pixel size a local rectangle has on screen (for choosing a raster size).
  static Vec2 PixelSize(const RenderContext& ctx, const Transform::Affine& toWorld, Vec2 localSize);
};
