/*
 * Chooses once, at start, which window side the canvas scales by.
 */
#include "ui/CanvasResizer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasScaler.h"

void CanvasResizer::Start() {
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  Engine* e = Engine::Current();
  if (!scaler || !e) return;
  float r = float(e->window().height()) / float(e->window().width());
  // 0 matches the width, 1 the height: a 1080 x 2400 window has r = 2.22, above 1.78, and gets 0.
  scaler->matchWidthOrHeight = r > 1280.0f / 720.0f ? 0.0f : 1.0f;
}
