/*
 * Picks at Start whether the canvas scales by window width or height, from the window's shape at
 * that moment.
 */
#include "ui/CanvasResizer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/CanvasScaler.h"

float CanvasResizer::MatchFor(int width, int height) {
  if (width <= 0 || height <= 0) return 1.0f;
  float r = float(height) / float(width);
  // Taller than 16:9, such as 1080x2400 (2.22), gives 0; 1536x2048 (1.33) or exactly 720x1280
  // gives 1.
  return r > 1280.0f / 720.0f ? 0.0f : 1.0f;
}

void CanvasResizer::Start() {
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  Engine* e = Engine::Current();
  if (!scaler || !e) return;
  scaler->matchWidthOrHeight = MatchFor(e->window().width(), e->window().height());
}

namespace {
const TemplateTypeRegistrar<CanvasResizer> registrar("CanvasResizer");
}  // namespace
