#include "platform/ui/Label.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"
#include "platform/render/RenderContext.h"

namespace {
Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Vec2 Label::renderedSize() const {
  const TextTexture* t = m_raster.last();
  return t ? Vec2{float(t->width), float(t->height)} : Vec2{};
}

void Label::DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) {
  if (m_text.empty()) return;
  int col = int(alignment) % 3, row = int(alignment) / 3;
  TextStyle style;
  style.lang = lang;
  style.size = std::max(1, int(std::lround(fontSize * scale.y)));
  // Untinted (tagged) text bakes the label colour into its untagged runs.
  bool tagged = richText && m_text.find("<color") != std::string::npos;
  style.color = tagged ? Color{color.r, color.g, color.b, 1} : Color::White();
  style.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  style.wrapWidth = wrap ? std::max(1.0f, std::floor(rect.width)) : 0;
  style.lineSpacing = lineSpacing;
  style.bold = bold;
  style.richText = richText;
  if (bestFit) {
    int minSize = std::max(1, int(std::lround(minFontSize * scale.y)));
    while (style.size > minSize) {
      Vec2 m = TextLayout::Measure(m_text, style);
      if (m.y <= rect.height && (wrap || m.x <= rect.width)) break;
      style.size = std::max(minSize, int(style.size * 0.92f));
    }
  }
  const TextTexture* texture = m_raster.Get(m_text, style);
  if (!texture || !texture->sdl) return;
  float w = float(texture->width), h = float(texture->height);
  float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.x + rect.width - w;
  float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y + rect.height - h;
  x = std::round(x);
  y = std::round(y);
  SDL_Texture* t = texture->sdl;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  float a = color.a * alpha;
  // An outline is the white text drawn in the outline colour around itself;
  // tagged (multi-colour) texts are not white and go without.
  float ow = outlineWidth * scale.y;
  if (texture->tinted && ow > 0 && outlineColor.a > 0) {
    SDL_SetTextureColorMod(t, Byte(outlineColor.r), Byte(outlineColor.g), Byte(outlineColor.b));
    SDL_SetTextureAlphaMod(t, Byte(outlineColor.a * alpha));
    constexpr int Dirs = 12;
    for (int i = 0; i < Dirs; ++i) {
      float ang = 2.0f * 3.14159265f * float(i) / Dirs;
      SDL_FRect d = {x + std::cos(ang) * ow, y + std::sin(ang) * ow, w, h};
      SDL_RenderCopyF(ctx.renderer, t, nullptr, &d);
    }
  }
  if (texture->tinted)
    SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
  else
    SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, Byte(a));
  SDL_FRect d = {x, y, w, h};
  SDL_RenderCopyF(ctx.renderer, t, nullptr, &d);
}
