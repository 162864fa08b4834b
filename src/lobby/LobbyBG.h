#pragma once

#include <vector>

#include "platform/Component.h"

class GameObject;

// The lobby's backdrop ("UI/Prefab/LobbyBG"), behind the house and the
// characters: one variant per BGType (the lobby shows `main` and
// `character`) and the shadow under the characters. World sprites on the
// BG sorting layer, so the house picture and the characters draw over it.
// Pooled; the object fields observe its children.
class LobbyBG : public Component {
 public:
  enum class BGType : int { main = 0, character = 1, ranking = 2, shop = 3, gacha = 4, gacha_result = 5 };
  static constexpr const char* TemplatePath = "UI/Prefab/LobbyBG";

  std::vector<GameObject*> bgRoot;  // by BGType; a type without a variant has none
  GameObject* bgShadow = nullptr;

  // Shows exactly the variant `type` (none when the template has no such variant).
  void SetBG(BGType type);
  void ShowShadow(bool value);
  // The variant shown, or -1.
  int ShownBG() const;
};
