#pragma once

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRaster.h"

// Text in world space, centred on its object horizontally by `style.align`
// (left: starts at the object, right: ends there) and vertically centred.
// `style.size` is in pixels at 100 pixels per unit (32 = 0.32 world units).
// The texture is rasterised again only when text, font or size change (a
// colour change of untagged text is applied when drawing).
class TextRenderer : public Renderer {
 public:
  const std::string& text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  TextStyle style;
  float pixelsPerUnit = 100;

  // The style's fields as templates set them.
  void SetFontSize(int size) { style.size = size; }
  void SetColor(Color c) { style.color = c; }
  void SetBold(bool bold) { style.bold = bold; }
  void SetAlign(TextAlign align) { style.align = align; }
  void SetOutlineColor(Color c) { style.outlineColor = c; }
  void SetOutlineWidth(int pixels) { style.outlineWidth = pixels; }

  // Size of the text in world units (rasterises if needed).
  Vec2 WorldSize();
  // Rasterisations this renderer has done.
  int renderCount() const { return m_raster.renderCount(); }

  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;

 private:
  const TextTexture* Texture();

  std::string m_text;
  TextRaster m_raster;
};
