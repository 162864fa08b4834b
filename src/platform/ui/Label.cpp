#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"

Vec2 Label::renderedSize() const { return m_renderedSize; }

int Label::SizeStep(int size) {
  const int step = size < 48 ? 4 : 8;
  return std::max(step, (size + step - 1) / step * step);
}

int Label::FitSize(const TextStyle& style, const Rect& rect, int minSize) {
  // Measuring shapes the text: done again only when what it depends on changes.
  if (m_fit.text == m_text && m_fit.style == style && m_fit.width == rect.width && m_fit.height == rect.height &&
      m_fit.minSize == minSize)
    return m_fit.size;
  TextStyle st = style;
  while (st.size > minSize) {
    Vec2 m = TextLayout::Measure(m_text, st);
    if (m.y <= rect.height && (wrap || m.x <= rect.width)) break;
    st.size = std::max(minSize, int(st.size * 0.92f));
  }
  m_fit = {m_text, style, rect.width, rect.height, minSize, st.size};
  return st.size;
}

void Label::DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) {
  if (m_text.empty()) return;
  int col = int(alignment) % 3, row = int(alignment) / 3;
  TextStyle style;
  style.lang = lang;
  style.size = std::max(1, int(std::lround(fontSize * scale.y)));
  style.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  style.wrapWidth = wrap ? std::max(1.0f, std::floor(rect.width)) : 0;
  style.lineSpacing = lineSpacing;
  style.bold = bold;
  style.richText = richText;
  if (bestFit) style.size = FitSize(style, rect, std::max(1, int(std::lround(minFontSize * scale.y))));

  // A scale unlike the last frame's is in motion: drawn scaled from the
  // next size step up, so the animation does not rasterise a new size every
  // frame. (A best-fit size that changes with the text is not motion.)
  const int size = style.size;
  const bool moving = scale.y != m_lastScale && m_lastScale != 0;
  m_lastScale = scale.y;
  style.size = moving ? SizeStep(size) : size;
  const float k = float(size) / float(style.size);
  if (moving && style.wrapWidth > 0) style.wrapWidth = std::floor(style.wrapWidth / k);

  // Tagged (multi-colour) text bakes the label colour into its untagged
  // runs; outlined text bakes both colours, tagged or not.
  const bool tagged = richText && m_text.find("<color") != std::string::npos;
  const float ow = outlineWidth * scale.y / k;
  if (ow > 0 && outlineColor.a > 0) {
    style.outlineWidth = std::max(1, int(std::lround(ow)));
    style.outlineColor = outlineColor;
  }
  const bool baked = tagged || style.outlined();
  style.color = baked ? Color{color.r, color.g, color.b, 1} : Color::White();

  // An unchanged label skips building the cache key.
  const TextTexture* texture = m_drawn.texture;
  if (texture && m_drawn.generation == TextCache::generation() && m_drawn.text == m_text && m_drawn.style == style) {
    TextCache::Touch(texture);
  } else {
    bool rendered = false;
    texture = TextCache::Get(m_text, style, &rendered);
    if (rendered) ++m_renders;
    m_drawn = {texture, m_text, style, TextCache::generation()};
  }
  if (!texture || !texture->sdl) return;
  const float w = float(texture->boxWidth()) * k, h = float(texture->boxHeight()) * k;
  m_renderedSize = {w, h};
  float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.x + rect.width - w;
  float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y + rect.height - h;
  const float pad = float(texture->pad) * k;
  x = std::round(x - pad);
  y = std::round(y - pad);
  const Color mod =
      texture->tinted ? Color{color.r, color.g, color.b, color.a * alpha} : Color{1, 1, 1, color.a * alpha};
  texture->Draw(ctx.renderer, x, y, float(texture->width) * k, float(texture->height) * k, mod);
}

bool Label::AddDrawState(DrawHash& hash) const {
  hash.Add(m_text).Add(color).Add(fontSize).Add(alignment).Add(wrap).Add(bold).Add(richText).Add(lineSpacing);
  hash.Add(lang).Add(bestFit).Add(minFontSize).Add(outlineColor).Add(outlineWidth);
  return true;
}
