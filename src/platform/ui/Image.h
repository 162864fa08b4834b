#pragma once

#include "platform/TemplateRegistry.h"
#include "platform/render/BakedTexture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteAtlas.h"

// A picture filling its rectangle, tinted by `color`. Without a sprite it is
// a plain colour quad (dim backgrounds). Sliced keeps `border` (left, right,
// top, bottom, in the art's pixels) unstretched; Filled shows the part
// given by `fillAmount` (0..1) from `fillOrigin`.
struct SDL_Renderer;
struct SDL_Texture;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class FillOrigin { Start, End };  // left/bottom or right/top; radial starts at the top

  const SpriteRef& sprite() const { return m_sprite; }
  void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
  void SetSprite(std::string path) { m_sprite.path = std::move(path); }
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Left, right, top, bottom in art pixels; the sprite's own when all zero.
  float border[4] = {0, 0, 0, 0};
  void SetBorder(std::vector<float> b);
  // Art pixels per canvas unit for slicing (1: borders drawn at art size).
  float pixelsPerUnitMultiplier = 1;

  void DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) override;
  bool AddDrawState(DrawHash& hash) const override;

 private:
  struct Art;
  // No sprite: a plain colour quad, cut by a linear fill.
  void DrawColorQuad(SDL_Renderer* r, const Rect& rect, float alpha);
  // The sprite's texture, tinted, and where it goes; false when it cannot load.
  bool PrepareArt(const SpriteAtlas::Entry& entry, const Rect& rect, float alpha, Art& out);
  // One draw per image type: nine pieces; a linear cut; a fan from the
  // centre; and the whole picture (composed at its size when `compose`).
  void DrawSliced(SDL_Renderer* r, const Art& art, Vec2 scale);
  void DrawFilledLinear(SDL_Renderer* r, Art art);
  void DrawRadial(SDL_Renderer* r, const Art& art, float alpha);
  void DrawPlain(SDL_Renderer* r, const Art& art, bool compose);
  // Draws `pieces` of `tex` into the w x h rectangle at (x, y), composed
  // once when the layout has settled.
  void DrawPieces(SDL_Renderer* r, SDL_Texture* tex, int x, int y, int w, int h,
                  const std::vector<BakedTexture::Piece>& pieces);

  SpriteRef m_sprite;
  // A stretched or sliced picture composed at its settled size.
  BakedTexture m_baked;
};
