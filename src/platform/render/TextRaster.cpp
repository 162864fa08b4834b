/*
 * Compares text, resolved language and style with the last call's and renders again on a
 * difference; for a white texture both colours are evened out first, and a null result is kept
 * too.
 */
#include "platform/render/TextRaster.h"

#include "platform/render/FontLibrary.h"

const TextTexture* TextRaster::Get(const std::string& text, const TextStyle& style) {
  const std::string& lang = style.lang.empty() ? FontLibrary::currentLanguage() : style.lang;
  bool same = m_hasRendered && m_text == text && m_lang == lang;
  if (same) {
    TextStyle a = m_style, b = style;
    if (m_texture && m_texture->tinted) a.color = b.color = Color::White();
    same = a == b;
  }
  if (!same) {
    m_texture = TextLayout::Render(text, style);
    m_text = text;
    m_style = style;
    m_lang = lang;
    m_hasRendered = true;
    ++m_renders;
  }
  return m_texture.get();
}
