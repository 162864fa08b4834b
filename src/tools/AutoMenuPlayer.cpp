/*
 * Feeds Input with taps on the one menu button that FindTarget picks. Install wraps the engine's
 * input hook, so Feed runs once per call of that hook. Feed first lifts the previous tap, then
 * sits out the cooldown, and only then looks for a target, which must stay the same object over
 * successive calls before it is pressed.
 */
#include "tools/AutoMenuPlayer.h"

#include <memory>
#include <string>

#include "core/GameObjectExtensions.h"
#include "data/LocalString.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/EndingScreen.h"
#include "screens/IntroScreen.h"
#include "screens/TitleScreen.h"
#include "ui/ScreenManager.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"
#include "ui/UIPopupScale.h"

namespace {
bool Visible(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

// The yes button of an open consent question.
GameObject* ConsentYes() {
  UIPopupManager* popups = UIPopupManager::Instance();
  if (!popups->IsShow(PopupType::MsgBox)) return nullptr;
  auto* box = popups->GetPopup<UIMsgBox>(PopupType::MsgBox);
  // The box is recognised by its text, so a message box with another question yields no button
  // here.
  if (!box || box->info().m_msg != LocalString::Get("text_gdpr") || !box->labelYes) return nullptr;
  return box->labelYes->gameObject()->parent();
}
}  // namespace

void AutoMenuPlayer::Install(Engine& engine) {
  auto player = std::make_shared<AutoMenuPlayer>();
  std::function<void(uint64_t)> before = engine.onFrameInput;
  engine.onFrameInput = [player, before](uint64_t frame) {
    if (before) before(frame);
    player->Feed();
  };
}

GameObject* AutoMenuPlayer::FindTarget() {
  if (!ScreenManager::IsInstanceExists()) return nullptr;
  ScreenBase* screen = ScreenManager::Instance()->current();
  if (auto* title = dynamic_cast<TitleScreen*>(screen)) {
    if (GameObject* yes = ConsentYes()) return yes;
    // With another popup up, start is left alone, because the tap would land where the popup may
    // be.
    if (UIPopupManager::Instance()->PopupCount() > 0) return nullptr;
    GameObject* start = GameObjectExtensions::FindByName(title->gameObject(), "Start");
    return Visible(start) ? start : nullptr;
  }
  if (auto* intro = dynamic_cast<IntroScreen*>(screen)) return Visible(intro->skipObj) ? intro->skipObj : nullptr;
  if (auto* ending = dynamic_cast<EndingScreen*>(screen)) {
    if (Visible(ending->buttonObj)) return ending->buttonObj;
    if (Visible(ending->unlockObj)) return GameObjectExtensions::FindByName(ending->unlockObj, "Continue");
  }
  return nullptr;
}

void AutoMenuPlayer::Feed() {
  // Must come before the cooldown test: a tap sets both, and the touch would otherwise stay down
  // for the whole cooldown.
  if (m_lift) {
    Input::PointerUp(m_liftAt);
    m_lift = false;
  }
  if (m_cooldown > 0) {
    --m_cooldown;
    return;
  }
  GameObject* target = FindTarget();
  if (target != m_seen) {
    m_seen = target;
    m_seenFrames = 0;
  }
  // The count is 1 on the first sighting, so the tap falls on the 30th call in a row. With the 60
  // calls of cooldown, a button that stays up is tapped again 90 calls later.
  if (!target || ++m_seenFrames < reactionFrames) return;
  auto* rect = target->GetComponent<RectTransform>();
  if (!rect) return;
  Rect r = rect->screenRect();
  Vec2 centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Log::Info("autoplay: tap ", target->name());
  Input::PointerDown(centre);
  m_lift = true;
  m_liftAt = centre;
  m_seen = nullptr;
  m_cooldown = cooldownFrames;
}
