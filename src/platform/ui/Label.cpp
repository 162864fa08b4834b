#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/EnumUtil.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"

Vec2 Label::renderedSize() const { return m_renderedSize; }

int Label::SizeStep(int size) {
  const int step = size < 48 ? 4 : 8;
  return std::max(step, (size + step - 1) / step * step);
}

int Label::FitFontSize(std::string_view text, TextStyle style, Vec2 box, int minSize) {
  auto fits = [&](int size) {
    style.size = size;
    bool wordBroken = false;
    const Vec2 m = TextLayout::Measure(text, style, &wordBroken);
    // Half a pixel of slack: measures are fractional, boxes often whole. A
    // word split across lines does not count as fitting.
    return !wordBroken && m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
  };
  const int top = std::max(1, style.size);
  if (fits(top)) return top;
  // Larger sizes set wider: the largest fitting size by halving, first in
  // the wanted range, then below it.
  auto largest = [&](int lo, int hi) {  // hi does not fit; -1 when lo does not either
    if (lo >= hi || !fits(lo)) return -1;
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (fits(mid) ? lo : hi) = mid;
    }
    return lo;
  };
  const int floor = std::clamp(minSize, 1, top);
  if (int size = largest(floor, top); size > 0) return size;
  const int below = largest(1, floor);
  return below > 0 ? below : 1;
}

int Label::FitSize(const TextStyle& style, const Rect& rect, int minSize) {
  // Measuring shapes the text: done again only when what it depends on changes.
  if (m_fit.text == m_text && m_fit.style == style && m_fit.width == rect.width && m_fit.height == rect.height &&
      m_fit.minSize == minSize)
    return m_fit.size;
  const int size = FitFontSize(m_text, style, {rect.width, rect.height}, minSize);
  if (size < minSize && rect.width > 0 && rect.height > 0)
    Log::Once("Label.fit:" + m_text, "Label '", gameObject() ? gameObject()->name() : std::string(), "': '", m_text,
              "' fits its ", int(rect.width), "x", int(rect.height), " box only at ", size, " px, below its minimum ",
              minSize);
  m_fit = {m_text, style, rect.width, rect.height, minSize, size};
  return size;
}

void Label::DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) {
  if (m_text.empty()) return;
  int col = int(alignment) % 3, row = int(alignment) / 3;
  TextStyle style;
  style.lang = lang;
  const int designed = std::max(1, int(std::lround(fontSize * scale.y)));
  style.size = std::max(1, int(std::lround(fontSize * s_textScale * scale.y)));
  style.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  style.wrapWidth = wrap ? std::max(1.0f, std::floor(rect.width)) : 0;
  style.lineSpacing = lineSpacing;
  style.bold = bold;
  style.richText = richText;
  if (bestFit)
    style.size = FitSize(style, rect, std::max(1, int(std::lround(minFontSize * scale.y))));
  else if (style.size > designed)
    style.size = std::max(designed, FitSize(style, rect, designed));

  // A scale unlike the last frame's is in motion: drawn scaled from the
  // next size step up, so the animation does not rasterise a new size every
  // frame. (A best-fit size that changes with the text is not motion.)
  const int size = style.size;
  m_drawnFontSize = size;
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
  hash.Add(lang).Add(bestFit).Add(minFontSize).Add(outlineColor).Add(outlineWidth).Add(s_textScale);
  return true;
}

void Label::SetTextScale(float scale) { s_textScale = std::isfinite(scale) && scale > 0 ? scale : 1.0f; }

template <>
struct EnumInfo<Label::Alignment> {
  using A = Label::Alignment;
  static constexpr EnumEntry<A> entries[] = {
      {A::UpperLeft, "UpperLeft"},   {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
      {A::MiddleLeft, "MiddleLeft"}, {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
      {A::LowerLeft, "LowerLeft"},   {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
};

namespace {
const TemplateTypeRegistrar<Label> registrar("Label", [](auto& type) {
  type.Field("color", &Label::color)
      .Field("raycastTarget", &Label::raycastTarget)
      .Setter("text", &Label::SetText)
      .Field("fontSize", &Label::fontSize)
      .Field("alignment", &Label::alignment)
      .Field("wrap", &Label::wrap)
      .Field("bold", &Label::bold)
      .Field("richText", &Label::richText)
      .Field("lineSpacing", &Label::lineSpacing)
      .Field("lang", &Label::lang)
      .Field("bestFit", &Label::bestFit)
      .Field("minFontSize", &Label::minFontSize)
      .Field("outlineColor", &Label::outlineColor)
      .Field("outlineWidth", &Label::outlineWidth);
});
}  // namespace
