#include "tools/AutoMenuPlayer.h"

#include <memory>
#include <string>

#include "core/GameObjectExtensions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "account/AccountManager.h"
#include "account/CostumeItemData.h"
#include "lobby/ItemIcon.h"
#include "lobby/LobbyScreen.h"
#include "lobby/StageItem.h"
#include "platform/ui/ScrollList.h"
#include "ui/GlobalUtils.h"
#include "screens/EndingScreen.h"
#include "screens/IntroScreen.h"
#include "screens/TitleScreen.h"
#include "tools/AutoMsgBoxAnswer.h"
#include "ui/ScreenManager.h"
#include "ui/StateToggle.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {
bool Visible(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

// The button the open message box's rule answers with, on any screen.
GameObject* BoxAnswer(const char** logLine) {
  UIMsgBox* box = AutoMsgBoxAnswer::OpenBox();
  const AutoMsgBoxAnswer::Rule* rule = box ? AutoMsgBoxAnswer::RuleFor(*box) : nullptr;
  if (!rule) return nullptr;
  *logLine = rule->yes ? "yes" : "no";
  return AutoMsgBoxAnswer::Button(*box, rule->yes);
}
// What the costume menu is for: the first costume (list order: owned, then
// by price) that is for sale and affordable, else the most expensive owned
// costume when it is not the one worn. 0 when there is nothing to do.
struct CostumeWish {
  int buy = 0;
  int wear = 0;
};
CostumeWish WantedCostume() {
  CostumeWish wish;
  const AccountManager* account = AccountManager::Instance();
  const GlobalUtils* utils = GlobalUtils::Instance();
  if (!account || !utils) return wish;
  int best = 0;
  for (const CostumeItemData& c : account->ItemList()) {
    if (!c.Base() || utils->IsDefaultCostume(c.Id())) continue;
    if (c.IsHas()) {
      best = c.Id();  // the list is in price order within the owned part
    } else if (!wish.buy && c.CheckToken()) {
      wish.buy = c.Id();
    }
  }
  if (best && best != account->Player_Equipped_Item()) wish.wear = best;
  return wish;
}
// In the costume menu: the buy button of the wanted costume, else its icon to
// wear it (scrolled into view first, as a finger would), else the back button.
GameObject* CostumeTarget(LobbyScreen& lobby) {
  const CostumeWish wish = WantedCostume();
  const std::vector<ItemIcon*> icons = lobby.CostumeIcons();
  for (size_t i = 0; i < icons.size(); ++i) {
    ItemIcon* icon = icons[i];
    const bool buy = wish.buy && icon->CostumeId() == wish.buy && icon->BuyShown();
    const bool wear = !wish.buy && wish.wear && icon->CostumeId() == wish.wear;
    if (!buy && !wear) continue;
    if (lobby.scrollView)
      lobby.scrollView->ShowRange(float(i) * LobbyScreen::ItemIconPitch, float(i + 1) * LobbyScreen::ItemIconPitch);
    return buy ? icon->buttonRoot : icon->gameObject();
  }
  return Visible(lobby.goCostumeBack) ? lobby.goCostumeBack : nullptr;
}

// In the lobby: the costume menu while a costume can be bought or a better
// one worn; else the play button, then the first uncleared open stage of the
// tab; a tab with none left moves on to the next tab (the endless tab plays
// its first stage).
GameObject* LobbyTarget(LobbyScreen& lobby) {
  if (lobby.Starting() || UIPopupManager::Instance()->PopupCount() > 0) return nullptr;
  if (lobby.CostumeMenuOpen()) return CostumeTarget(lobby);
  if (!lobby.StageListOpen()) {
    const CostumeWish wish = WantedCostume();
    GameObject* costume = lobby.mainMenuRoot ? GameObjectExtensions::FindByName(lobby.mainMenuRoot, "BtnCostume") : nullptr;
    if ((wish.buy || wish.wear) && Visible(costume)) return costume;
    GameObject* play = lobby.mainMenuRoot ? GameObjectExtensions::FindByName(lobby.mainMenuRoot, "Play") : nullptr;
    return Visible(play) ? play : nullptr;
  }
  const std::vector<StageItem*> rows = lobby.StageRows();
  for (StageItem* row : rows)
    if (!row->Cleared() && !row->Locked()) return row->gameObject();
  if (lobby.stageDifficulty == int(LobbyScreen::Difficulty::Infinity))
    return rows.empty() ? nullptr : rows.front()->gameObject();
  const int next = lobby.stageDifficulty == int(LobbyScreen::Difficulty::NORMAL) ? int(LobbyScreen::Difficulty::HARD)
                                                                                 : int(LobbyScreen::Difficulty::Infinity);
  if (next >= int(lobby.tabToggles.size()) || !lobby.tabToggles[size_t(next)]) return nullptr;
  return lobby.tabToggles[size_t(next)]->gameObject();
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
  const char* answer = nullptr;
  if (GameObject* button = BoxAnswer(&answer)) return button;
  if (!ScreenManager::IsInstanceExists()) return nullptr;
  ScreenBase* screen = ScreenManager::Instance()->current();
  if (auto* title = dynamic_cast<TitleScreen*>(screen)) {
    if (UIPopupManager::Instance()->PopupCount() > 0) return nullptr;
    GameObject* start = GameObjectExtensions::FindByName(title->gameObject(), "Start");
    return Visible(start) ? start : nullptr;
  }
  if (auto* intro = dynamic_cast<IntroScreen*>(screen)) return Visible(intro->skipObj) ? intro->skipObj : nullptr;
  if (auto* lobby = dynamic_cast<LobbyScreen*>(screen)) return LobbyTarget(*lobby);
  if (auto* ending = dynamic_cast<EndingScreen*>(screen)) {
    if (Visible(ending->buttonObj)) return ending->buttonObj;
    if (Visible(ending->unlockObj)) return GameObjectExtensions::FindByName(ending->unlockObj, "Continue");
  }
  return nullptr;
}

void AutoMenuPlayer::Feed() {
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
  if (!target || ++m_seenFrames < reactionFrames) return;
  // Where the button is now, as the next hit test will see it (also when nothing is drawn).
  if (EventSystem* events = EventSystem::Instance()) events->LayoutCanvases();
  auto* rect = target->GetComponent<RectTransform>();
  if (!rect) return;
  Rect r = rect->screenRect();
  Vec2 centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  const char* answer = nullptr;
  if (BoxAnswer(&answer) == target)
    Log::Info("autoplay: message box '", AutoMsgBoxAnswer::Describe(*AutoMsgBoxAnswer::OpenBox()), "' answered ",
              answer);
  else
    Log::Info("autoplay: tap ", target->name());
  Input::PointerDown(centre);
  m_lift = true;
  m_liftAt = centre;
  m_seen = nullptr;
  m_cooldown = cooldownFrames;
}
