#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

// A text in its rectangle: aligned on both axes, wrapped at the rectangle's
// width when `wrap`, `<color=#RRGGBB>` tags honoured, font chosen by the
// current language (or `lang`). `fontSize` and `outlineWidth` are canvas
// units. Rasters come from the shared text cache, so labels showing the
// same text share one, and a text is rasterised again only when the text,
// font, size, wrap width or (for outlined text, whose colours are baked
// in) a colour changes; a colour change of plain untagged text costs
// nothing. A size that changes from frame to frame (a scale animation) is
// drawn scaled from a raster at the next size step up.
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
  // Fits the text to the rectangle, both ways: the largest size up to
  // `fontSize` at which the (wrapped) text fits its width and height without
  // splitting a word across lines. A text that fits only below `minFontSize`
  // is still fitted (a warning names it), so a long translation never
  // leaves its box.
  bool bestFit = false;
  int minFontSize = 16;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;

  // Rasterisations this label has caused (tests).
  int renderCount() const { return m_renders; }
  // Pixel size of the text as last rasterised.
  Vec2 renderedSize() const;
  // Font size (output pixels) of the last draw, after fitting.
  int drawnFontSize() const { return m_drawnFontSize; }

  void DrawGraphic(const RenderContext& ctx, const Rect& rect, Vec2 scale, float alpha) override;
  bool AddDrawState(DrawHash& hash) const override;

  // Every label's text drawn `scale` times its `fontSize` (1 by default;
  // above 1 for players who need larger text). Where the larger size does
  // not fit its rectangle a label fits itself, as best-fit does, but never
  // below what it shows at scale 1, so no layout loses its text. Takes hold
  // with the next draw. Main thread.
  static void SetTextScale(float scale);
  static float TextScale() { return s_textScale; }

  // The raster size for a font size that is changing: the next step up
  // (4 pixels below 48, 8 from there), so an animation visits few sizes.
  static int SizeStep(int size);

  // The largest size up to `style.size` at which `text` set in `style`
  // (wrapped at `style.wrapWidth` when given) fits `box` (pixels), looked for
  // down to `minSize` and, when even that is too big, below it; at least 1.
  static int FitFontSize(std::string_view text, TextStyle style, Vec2 box, int minSize);

 private:
  // The best-fit font size for `style` in `rect`, remembered while its inputs stay.
  int FitSize(const TextStyle& style, const Rect& rect, int minSize);

  static inline float s_textScale = 1;

  std::string m_text;
  Vec2 m_renderedSize;
  int m_renders = 0;
  int m_drawnFontSize = 0;
  float m_lastScale = 0;  // drawing scale of the last draw
  // The texture of the last draw and what it was asked for with (the
  // cache's generation tells whether it still lives).
  struct Drawn {
    const TextTexture* texture = nullptr;
    std::string text;
    TextStyle style;
    uint64_t generation = 0;
  } m_drawn;
  struct Fit {
    std::string text;
    TextStyle style;
    float width = -1, height = -1;
    int minSize = 0, size = 0;
  } m_fit;
};
