/*
 * Draws a text as one textured quad in world space and lets templates set it up by field name.
 * Sizing and drawing both fetch the texture through the same raster cache, so whichever runs first
 * after a change pays for rasterising. The draw state hash reads the fields alone and rasterises
 * nothing.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>

#include "platform/EnumUtil.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/render/DrawHash.h"
#include "platform/render/DrawQuad.h"
#include "platform/render/RenderContext.h"

const TextTexture* TextRenderer::Texture() { return m_raster.Get(m_text, style); }

Vec2 TextRenderer::WorldSize() {
  // Null for empty text. The pixel size includes the outline's padding on both sides.
  const TextTexture* t = Texture();
  if (!t || pixelsPerUnit <= 0) return {};
  return {t->width / pixelsPerUnit, t->height / pixelsPerUnit};
}

void TextRenderer::Draw(const RenderContext& ctx) {
  const TextTexture* t = Texture();
  if (!t || pixelsPerUnit <= 0) return;
  float w = t->width / pixelsPerUnit, h = t->height / pixelsPerUnit;
  // Left edge in local units: a 200 pixel texture at 100 per unit gives 0, -1 or -2.
  float left = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? -w * 0.5f : -w;
  // Untinted textures already hold their colours; multiplying by the style's again would darken
  // them, so only alpha applies.
  Color c = t->tinted ? style.color : Color{1, 1, 1, style.color.a};
  DrawQuad::Draw(ctx, t->sdl, t->width, t->height, transform()->localToWorld(), {left, -h * 0.5f, w, h}, {0, 0, 1, 1},
                 c);
}

bool TextRenderer::AddDrawState(DrawHash& hash, const RenderContext&) {
  // A new style field that alters the picture must be added here too.
  hash.Add(m_text).Add(style.lang).Add(style.size).Add(style.color).Add(style.align).Add(style.wrapWidth);
  hash.Add(style.lineSpacing).Add(style.bold).Add(style.richText).Add(style.outlineColor).Add(style.outlineWidth);
  hash.Add(pixelsPerUnit);
  return true;
}

template <>
struct EnumInfo<TextAlign> {
  static constexpr EnumEntry<TextAlign> entries[] = {
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
};

namespace {
const TemplateTypeRegistrar<TextRenderer> registrar("TextRenderer", [](auto& type) {
  type.Setter("text", &TextRenderer::SetText)
      .Setter("fontSize", &TextRenderer::SetFontSize)
      .Setter("color", &TextRenderer::SetColor)
      .Setter("bold", &TextRenderer::SetBold)
      .Setter("align", &TextRenderer::SetAlign)
      .Setter("outlineColor", &TextRenderer::SetOutlineColor)
      .Setter("outlineWidth", &TextRenderer::SetOutlineWidth)
      .Setter("sortingLayer", &TextRenderer::SetSortingLayerName)
      .Field("sortingOrder", &TextRenderer::sortingOrder);
});
}  // namespace
