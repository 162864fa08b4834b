/*
 * Composes pieces of a source texture into a render-target texture and hands that texture out
 * while the request stays the same. Get compares each request with the last one, starts over
 * through Reset when anything differs, and composes from the second equal request on. The texture
 * counts as this object's own only while the cache generation noted at composition still holds;
 * after that its pointer is dropped without being destroyed.
 */
#include "platform/render/BakedTexture.h"

#include <SDL.h>

#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

BakedTexture::~BakedTexture() { Reset(); }

void BakedTexture::Reset() {
  // After the cache was cleared the renderer owns (or already freed) it.
  if (m_texture && m_generation == TextureCache::generation()) {
    SoftwareRaster::ForgetPixels(m_texture);
    SDL_DestroyTexture(m_texture);
  }
  m_texture = nullptr;
  m_source = nullptr;
  m_pieces.clear();
  m_asked = 0;
}

bool BakedTexture::Same(SDL_Texture* source, int width, int height, const std::vector<Piece>& pieces) const {
  return source == m_source && width == m_width && height == m_height && pieces == m_pieces;
}

SDL_Texture* BakedTexture::Get(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                               const std::vector<Piece>& pieces) {
  if (m_texture && m_generation != TextureCache::generation()) m_texture = nullptr;
  if (!Same(source, width, height, pieces)) {
    Reset();
    m_source = source;
    m_width = width;
    m_height = height;
    m_pieces = pieces;
  }
  if (m_texture) return m_texture;
  // A new layout counts from 0 to 1 and returns null; the next equal request counts 2 and
  // composes. Requests that alternate between two sizes restart at 0 each time.
  if (++m_asked < 2 || !renderer || !source || width <= 0 || height <= 0) return nullptr;

  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // Copied as they are (pieces do not overlap); tint and alpha apply when drawn.
  Uint8 r, g, b, a;
  SDL_BlendMode mode;
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_GetTextureBlendMode(source, &mode);
  // Blending onto the cleared target would multiply the colour by alpha here and again when drawn.
  // The source's own settings are put back after the copies.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  for (const Piece& p : pieces) {
    SDL_Rect s = {p.sx, p.sy, p.sw, p.sh};
    SDL_Rect d = {p.dx, p.dy, p.dw, p.dh};
    SDL_RenderCopy(renderer, source, &s, &d);
  }
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  SDL_SetTextureBlendMode(source, mode);
  // The read takes its pixels from the current target, so it comes before the previous target is
  // restored.
  if (SoftwareRaster::IsSoftware(renderer)) {
    // Its pixels, for the software renderer's own copies.
    if (SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0)
        SoftwareRaster::RegisterPixels(renderer, target, pixels);
      SDL_FreeSurface(pixels);
    }
  }
  SDL_SetRenderTarget(renderer, previous);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  m_texture = target;
  m_generation = TextureCache::generation();
  return m_texture;
}
