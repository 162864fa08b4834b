/*
 * Loads one sprite atlas and turns names it holds into "<atlas path>#<name>" references.
 */
#include "resources/ItemIconManager.h"

#include "platform/ui/SpriteAtlas.h"

void ItemIconManager::Initialize() { atlas = SpriteAtlas::Load(AtlasPath); }

SpriteRef ItemIconManager::Get(std::string_view filename) const {
  if (!atlas || !atlas->Get(filename)) return {};
  return {std::string(AtlasPath) + "#" + std::string(filename)};
}
