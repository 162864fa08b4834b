/*
 * Switches the lobby backdrop by activating one variant and deactivating the others; which one is
 * shown is read back from the objects, not stored.
 */
#include "lobby/LobbyBG.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"

void LobbyBG::SetBG(BGType type) {
  if (int(type) < 0 || size_t(type) >= bgRoot.size() || !bgRoot[size_t(type)])
    Log::Warn("LobbyBG: no background variant ", int(type), "; none shown");
  // Runs after the warning too: with four variants, type 5 matches no index and hides them all.
  for (size_t i = 0; i < bgRoot.size(); ++i)
    if (bgRoot[i]) bgRoot[i]->SetActive(int(i) == int(type));
}

void LobbyBG::ShowShadow(bool value) {
  if (bgShadow) bgShadow->SetActive(value);
}

int LobbyBG::ShownBG() const {
  for (size_t i = 0; i < bgRoot.size(); ++i)
    if (bgRoot[i] && bgRoot[i]->activeSelf()) return int(i);
  return -1;
}

namespace {
const TemplateTypeRegistrar<LobbyBG> registrar("LobbyBG", [](auto& type) {
  type.Field("bgRoot", &LobbyBG::bgRoot).Field("bgShadow", &LobbyBG::bgShadow);
});
}  // namespace
