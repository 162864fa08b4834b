#pragma once

#include <memory>
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Graphic.h"

// A text in its rectangle: aligned on both axes, wrapped at the rectangle's
// width when `wrap`, `<color=#RRGGBB>` tags honoured, font chosen by the
// current language (or `lang`). `fontSize` and `outlineWidth` are canvas
// units. The text is rasterised again only when the text, font, size or
// wrap width change; a colour change of untagged text costs nothing.
class Label : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  Label() { raycastTarget = false; }

  const std::string& text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  int fontSize = 32;
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  bool richText = true;
  float lineSpacing = 1;
  std::string lang;  // empty: the current language
  // Shrinks the font (down to `minFontSize`) until the text fits the rectangle.
  bool bestFit = false;
  int minFontSize = 16;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;

  // Rasterisations this label has done (tests).
  int renderCount() const { return m_raster.renderCount(); }
  // Pixel size of the text as last rasterised.
  Vec2 renderedSize() const;

  void DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) override;

 private:
  std::string m_text;
  TextRaster m_raster;
};
