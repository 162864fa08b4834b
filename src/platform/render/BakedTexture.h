#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

// A picture composed once at the size it is drawn (a stretched or
// nine-sliced image), so each frame draws it with one unscaled copy: the
// software renderer's scaled, blended copies cost several times more.
// Composed only once the same layout was asked for twice in a row, so a
// size animation does not compose every frame. Owned by the drawing
// component; main thread only.
class BakedTexture {
 public:
  struct Piece {
    int sx, sy, sw, sh;  // source rectangle in the texture's pixels
    int dx, dy, dw, dh;  // destination inside the baked picture
    bool operator==(const Piece&) const = default;
  };

  BakedTexture() = default;
  ~BakedTexture();
  BakedTexture(const BakedTexture&) = delete;
  BakedTexture& operator=(const BakedTexture&) = delete;

  // The composed `width` x `height` picture of `pieces` of `source`, or
  // null while the layout is new (draw the pieces directly then).
  SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                   const std::vector<Piece>& pieces);
  void Reset();

 private:
  bool Same(SDL_Texture* source, int width, int height, const std::vector<Piece>& pieces) const;

  SDL_Texture* m_texture = nullptr;
  uint64_t m_generation = 0;  // of the texture cache when composed
  SDL_Texture* m_source = nullptr;
  int m_width = 0, m_height = 0;
  std::vector<Piece> m_pieces;
  int m_asked = 0;  // consecutive requests of this layout
};
