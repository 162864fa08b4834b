#pragma once

#include "platform/Math.h"

struct SDL_Renderer;
class Camera;

// What a renderer needs to draw one pass: the SDL renderer and the mapping
// from world units to output pixels (top-left origin, y down). For the
// screen-space pass `camera` is null and the mapping is the identity on
// pixels with y flipped (screen points have their origin bottom-left).
struct RenderContext {
  SDL_Renderer* renderer = nullptr;
  const Camera* camera = nullptr;
  int screenWidth = 0;
  int screenHeight = 0;
  Vec2 cameraPosition;      // world units; the centre of the view
  float pixelsPerUnit = 1;  // output pixels per world unit

  Vec2 WorldToPixel(Vec3 world) const {
    return {(world.x - cameraPosition.x) * pixelsPerUnit + screenWidth * 0.5f,
            screenHeight * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
  }
};
