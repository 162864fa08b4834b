/*
 * Stretches a sprite over the whole screen once, at Start. The size comes from UIMainRoot and is
 * zero until ComputeScreenShape has run, so the root must come first.
 */
#include "ui/SpriteResizer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/UIMainRoot.h"

void SpriteResizer::Start() {
  auto* sprite = gameObject()->GetComponent<SpriteRenderer>();
  if (!sprite) return;
  sprite->size = UIMainRoot::FullScreenPosition;
  Log::Info("SpriteResizer: ", gameObject()->name(), " size ", sprite->size.x, " x ", sprite->size.y);
}

namespace {
const TemplateTypeRegistrar<SpriteResizer> registrar("SpriteResizer");
}  // namespace
