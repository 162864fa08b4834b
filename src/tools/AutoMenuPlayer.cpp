#include "tools/AutoMenuPlayer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "account/HousingManager.h"
#include "account/TokenPrice.h"
#include "core/GameObjectExtensions.h"
#include "data/TableManager.h"
#include "data/housingRow.h"
#include "lobby/HousingItem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "account/AccountManager.h"
#include "account/CostumeItemData.h"
#include "lobby/ItemIcon.h"
#include "lobby/LobbyBoxes.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LuckyBoxProcess.h"
#include "lobby/Popup_AdsBox.h"
#include "lobby/StageItem.h"
#include "ui/GlobalUtils.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "resources/InstanceManager.h"
#include "services/HouseAdOverlay.h"
#include "screens/EndingScreen.h"
#include "screens/IntroScreen.h"
#include "screens/Popup_InGameTalkBox.h"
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
// Popups other than the lobby tutorial's talk box, which stays open over
// the controls it points at.
int BlockingPopups() {
  UIPopupManager* popups = UIPopupManager::Instance();
  int count = popups->PopupCount();
  if (popups->IsShow(PopupType::InGameTalkBox)) --count;
  return count;
}

// Some part of the house has a next level whose prices the balances cover.
bool CanAffordHousing() {
  const HousingManager* housing = HousingManager::Instance();
  if (!housing || !TableManager::IsInstanceExists()) return false;
  for (const auto& [group, rows] : TableManager::Instance()->housingGroupList) {
    const int level = housing->GetLevel(group);
    if (level < 0 || size_t(level) >= rows.size()) continue;
    const housingRow& next = *rows[size_t(level)];
    const TokenPrice prices[] = {{next.needs_token_type_1, next.needs_token_value_1},
                                 {next.needs_token_type_2, next.needs_token_value_2}};
    if (TokenPrice::CanPayEach(prices)) return true;
  }
  return false;
}

// Within a pixel: a row scrolled flush with the view's edge counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float Slack = 1;
  return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
         inner.x + inner.width <= outer.x + outer.width + Slack &&
         inner.y + inner.height <= outer.y + outer.height + Slack;
}

// `target` when it lies wholly inside `list`'s view; otherwise the list is
// swiped to show rows [from, to) of its content (canvas units) first, as a
// finger would scroll before tapping.
GameObject* ScrolledTo(ScrollList* list, GameObject* target, float from, float to) {
  auto* rect = target ? target->GetComponent<RectTransform>() : nullptr;
  auto* view = list ? list->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rect || !view || Inside(rect->screenRect(), view->screenRect())) return target;
  constexpr float Margin = 12;  // canvas units: the row clear of the edge
  if (!list->scrollable) return nullptr;
  list->ShowRange(from - Margin, to + Margin);
  // Rectangles are laid out when drawn; without drawing (--no-render) only here.
  if (EventSystem* events = EventSystem::Instance()) events->LayoutCanvases();
  return Inside(rect->screenRect(), view->screenRect()) ? target : nullptr;
}

// In the housing menu: the level-up button of the first part it can pay
// for, swiping the list to it when it is out of view; the close button
// when there is none (the tutorial cannot close it: it buys the first).
GameObject* HousingTarget(LobbyScreen& lobby) {
  const std::vector<HousingItem*> rows = lobby.HousingRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    HousingItem* row = rows[i];
    if (!row->HousingData() || !row->CheckToken()) continue;
    GameObject* button = GameObjectExtensions::FindByName(row->gameObject(), "LevelUp");
    if (!Visible(button)) continue;
    return ScrolledTo(lobby.housingScrollView, button, float(i) * LobbyScreen::HousingRowPitch,
                      float(i + 1) * LobbyScreen::HousingRowPitch);
  }
  if (lobby.tutorialStep == 2) return nullptr;
  GameObject* housingRoot = lobby.goContents.size() > 1 ? lobby.goContents[1] : nullptr;
  GameObject* close = housingRoot ? GameObjectExtensions::FindByNameRecursively(housingRoot, "BtnClose") : nullptr;
  return Visible(close) ? close : nullptr;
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

// In the lobby: the tutorial's level-up, then the costume menu while a
// costume can be bought or a better one worn, then one house level a visit
// when the balances cover one, then the play button and the first uncleared open
// stage of the tab; a tab with none left moves on to the next tab (the
// endless tab plays its first stage).
GameObject* LobbyTarget(LobbyScreen& lobby) {
  // An advertisement covers the lobby until it closes itself.
  if (lobby.Starting() || HouseAdOverlay::OpenCount() > 0) return nullptr;
  // The gift popup of an advertisement box: watch.
  if (auto* gift = UIPopupManager::Instance()->GetPopup<Popup_AdsBox>(PopupType::AdsBox)) {
    GameObject* watch = GameObjectExtensions::FindByNameRecursively(gift->gameObject(), "BtnWatch");
    return Visible(watch) ? watch : nullptr;
  }
  if (BlockingPopups() > 0) return nullptr;
  if (lobby.menuState == LobbyScreen::Menu::housing) return HousingTarget(lobby);
  if (lobby.CostumeMenuOpen()) return CostumeTarget(lobby);
  if (!lobby.StageListOpen()) {
    auto groupButton = [&lobby](size_t group) {
      GameObject* root = group < lobby.mainMenuObj.size() ? lobby.mainMenuObj[group] : nullptr;
      return root ? GameObjectExtensions::FindByName(root, "Button") : nullptr;
    };
    GameObject* house = groupButton(0);
    if (Visible(house) && lobby.tutorialStep == 1) return house;
    const CostumeWish wish = lobby.tutorialStep == 0 ? WantedCostume() : CostumeWish{};
    GameObject* costume = groupButton(2);
    if ((wish.buy || wish.wear) && Visible(costume)) return costume;
    // One level a visit: the coins of a few runs then add up to a costume too.
    if (Visible(house) && lobby.tutorialStep == 0 && lobby.LevelUpsThisVisit() == 0 && CanAffordHousing())
      return house;
    GameObject* play = lobby.mainMenuRoot ? GameObjectExtensions::FindByNameRecursively(lobby.mainMenuRoot, "Play") : nullptr;
    return Visible(play) ? play : nullptr;
  }
  const std::vector<StageItem*> rows = lobby.StageRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i]->Cleared() && !rows[i]->Locked())
      return ScrolledTo(lobby.stageScrollView, rows[i]->gameObject(), float(i) * LobbyScreen::StageRowPitch,
                        float(i + 1) * LobbyScreen::StageRowPitch);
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

static LobbyScreen* CurrentLobby() {
  if (!ScreenManager::IsInstanceExists()) return nullptr;
  return dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current());
}

void AutoMenuPlayer::TapAt(Vec2 screen) {
  Input::PointerDown(screen);
  m_lift = true;
  m_liftAt = screen;
}

bool AutoMenuPlayer::FeedLobbyWorld() {
  LobbyScreen* lobby = CurrentLobby();
  if (!lobby || !lobby->isActiveAndEnabled() || lobby->Starting() || lobby->StageListOpen()) return false;
  // Not during the lobby tutorial (the dimmer covers the lobby), only in the main menu.
  if (lobby->tutorialStep != 0 || lobby->menuState != LobbyScreen::Menu::main) return false;
  if (UIPopupManager::Instance()->PopupCount() > 0 || HouseAdOverlay::OpenCount() > 0) return false;
  if (m_lobbyFrames < reactionFrames) return false;  // the lobby fades in first
  Camera* camera = Camera::main();
  if (!camera) return false;
  auto screenOf = [camera](Vec3 world) {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return Vec2{p.x, p.y};
  };
  LobbyBoxes* boxes = lobby->Boxes();
  std::vector<GameObject*> targets = boxes->Boxes();
  if (LuckyBoxProcess::IsInstanceExists())
    for (GameObject* ad : {LuckyBoxProcess::Instance()->GoltangBox(), LuckyBoxProcess::Instance()->CostumeBox()})
      if (ad && InstanceManager::Instance()->IsActivated(ad) && ad->activeInHierarchy()) targets.push_back(ad);
  if (!targets.empty()) {
    m_characterTaps = std::max(m_characterTaps, LuckyBoxProcess::Instance()->Parameter().luckybox_max);
    Log::Info("autoplay: tap lucky box ", targets.front()->name());
    TapAt(screenOf(targets.front()->transform()->position()));
    return true;
  }
  const int budget = LuckyBoxProcess::IsInstanceExists() ? LuckyBoxProcess::Instance()->Parameter().luckybox_max : 0;
  if (m_characterTaps >= budget) return false;
  GameObject* touch = GameObjectExtensions::FindByNameRecursively(lobby->gameObject(), "TouchPlayer");
  auto* rect = touch && Visible(touch) ? touch->GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  if (EventSystem* events = EventSystem::Instance()) events->LayoutCanvases();
  ++m_characterTaps;
  Log::Info("autoplay: touch the character (", m_characterTaps, "/", budget, ")");
  TapAt(rect->screenRect().center());
  return true;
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
  // A new lobby visit: touching the character starts over.
  if (CurrentLobby()) {
    ++m_lobbyFrames;
  } else {
    m_lobbyFrames = 0;
    m_characterTaps = 0;
  }
  if (FeedLobbyWorld()) {
    m_seen = nullptr;
    m_cooldown = worldTapFrames;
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
  TapAt(centre);
  m_seen = nullptr;
  m_cooldown = cooldownFrames;
}
