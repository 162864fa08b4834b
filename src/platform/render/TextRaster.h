#pragma once

#include <memory>
#include <string>

#include "platform/render/TextLayout.h"

// The texture of one piece of text, rasterised again only when the text, its
// layout (font, size, alignment, wrapping) or the language changes. A colour
// change of untagged text needs no new raster: such textures are white and
// tinted when drawn. Owned by the text or label that draws it.
class TextRaster {
 public:
  // The texture for `text` in `style` (null for text that renders to nothing).
  const TextTexture* Get(const std::string& text, const TextStyle& style);
  // The texture of the last Get, without checking for changes.
  const TextTexture* last() const { return m_texture.get(); }
  // Rasterisations done so far.
  int renderCount() const { return m_renders; }

 private:
  std::unique_ptr<TextTexture> m_texture;
  std::string m_text;
  TextStyle m_style;
  std::string m_lang;
  bool m_hasRendered = false;
  int m_renders = 0;
};
