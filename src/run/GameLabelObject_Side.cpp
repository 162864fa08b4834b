/*
 * Shows a pooled banner for animationLength and then tells its creator. Create sets text, effect
 * and callback and restarts the timer, Update counts up, and OnFinish returns the object before it
 * runs the callback.
 */
#include "run/GameLabelObject_Side.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"
#include "resources/InstanceManager.h"
#include "ui/UIMainRoot.h"

GameLabelObject_Side* GameLabelObject_Side::Create(const std::string& text, bool isEffect,
                                                   std::function<void()> cbEnd) {
  GameObject* obj = InstanceManager::Instance()->GetFromResources(TemplatePath);
  if (!obj) return nullptr;
  auto* banner = obj->GetComponent<GameLabelObject_Side>();
  if (!banner) {
    Log::ErrorOnce("GameLabelObject_Side.template", "GameLabelObject_Side: template '", TemplatePath,
                   "' has no GameLabelObject_Side; no banner is shown");
    InstanceManager::Instance()->Return(obj);
    return nullptr;
  }
  if (UIMainRoot* root = UIMainRoot::Instance()) root->SetChild(UIMainRoot::UIRootType::BG_Front, obj);
  if (banner->labelGame) banner->labelGame->SetText(text);
  // Switched off as well as on, since a reused banner keeps the state of its last showing.
  if (banner->feverEffect) banner->feverEffect->SetActive(isEffect);
  banner->callback = std::move(cbEnd);
  banner->m_elapsed = 0;
  return banner;
}

void GameLabelObject_Side::OnEnable() { m_elapsed = 0; }

void GameLabelObject_Side::Update() {
  // The banner's animation length stands in for its end event.
  m_elapsed += Time::deltaTime();
  if (m_elapsed >= animationLength) OnFinish();
}

void GameLabelObject_Side::OnFinish() {
  // The callback is taken out before the object goes back. If it creates a new banner, the pool
  // may hand out this same object, and the new callback must not be overwritten or lost.
  auto cb = std::move(callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  callback = nullptr;
  InstanceManager::Instance()->Return(gameObject());
  if (cb) cb();
}

namespace {
const TemplateTypeRegistrar<GameLabelObject_Side> registrar("GameLabelObject_Side", [](auto& type) {
  type.Field("labelGame", &GameLabelObject_Side::labelGame)
      .Field("feverEffect", &GameLabelObject_Side::feverEffect)
      .Field("animationLength", &GameLabelObject_Side::animationLength);
});
}  // namespace
