/*
 * Sizes an interface rectangle once, at start, by comparing the window's height-to-width ratio
 * with the 1280:720 design and enlarging just one side.
 */
#include "ui/ImageResizer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/RectTransform.h"

Vec2 ImageResizer::CoverSize(int screenWidth, int screenHeight) {
  float r = float(screenHeight) / float(screenWidth), ref = 1280.0f / 720.0f;
  // 1080 x 2400 has r = 2.22 against ref = 1.78, which gives 720 x 1600.
  if (r > ref) return {720, 1280 * r / ref};
  // A square window has r = 1, which gives 1280 x 1280.
  if (r < ref) return {720 * ref / r, 1280};
  return {720, 1280};
}

void ImageResizer::Start() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  Engine* e = Engine::Current();
  if (rt && e) rt->sizeDelta = CoverSize(e->window().width(), e->window().height());
}

namespace {
const TemplateTypeRegistrar<ImageResizer> registrar("ImageResizer");
}  // namespace
