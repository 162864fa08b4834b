#pragma once

#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "platform/TemplateRegistry.h"

class SpriteAtlas;

// The costume icon atlas, "UI/CostumeIcon".
class ItemIconManager : public MonoSingleton<ItemIconManager> {
 public:
  static constexpr const char* AtlasPath = "UI/CostumeIcon";

  void Initialize();
  // The atlas sprite of that name; empty when the atlas has none.
  SpriteRef Get(std::string_view filename) const;

  const SpriteAtlas* atlas = nullptr;
};
