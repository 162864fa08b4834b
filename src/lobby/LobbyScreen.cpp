#include "lobby/LobbyScreen.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "account/CostumeItemData.h"
#include "account/CostumeShop.h"
#include "account/HousingManager.h"
#include "core/NumberFormat.h"
#include "data/LocalString.h"
#include "data/stageRow.h"
#include "data/costume_nameRow.h"
#include "lobby/ItemIcon.h"
#include "lobby/Popup_Mission.h"
#include "lobby/Popup_Setting.h"
#include "lobby/StageItem.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "resources/ItemIconManager.h"
#include "run/ActorCostume.h"
#include "run/BattleManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
#include "ui/GlobalUtils.h"
#include "ui/MsgBoxInfo.h"
#include "ui/StateToggle.h"
#include "ui/UIPool.h"
#include "ui/UIPopupManager.h"

namespace {
using Stage = MissionManager::MissionStageData;

void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

constexpr int EventTypeAfterEnding = 2000;
constexpr const char* TabTextKeys[] = {"text_diff_hard", "text_diff_normal", "text_diff_infinity"};
}  // namespace

std::vector<const Stage*> LobbyScreen::StageOrder(const std::vector<Stage>& list, int difficulty, bool endingCleared) {
  std::vector<const Stage*> out;
  for (const Stage& s : list) {
    if (!s.baseRow) continue;
    if (s.baseRow->event_type == EventTypeAfterEnding && !endingCleared) continue;
    if (difficulty == int(Difficulty::Infinity) ? s.IsInfinity()
                                                 : (!s.IsInfinity() && s.baseRow->difficulty == difficulty))
      out.push_back(&s);
  }
  if (difficulty == int(Difficulty::Infinity)) {
    std::stable_sort(out.begin(), out.end(),
                     [](const Stage* a, const Stage* b) { return a->baseRow->difficulty > b->baseRow->difficulty; });
    return out;
  }
  const bool anyCleared = std::any_of(list.begin(), list.end(), [](const Stage& s) { return s.IsClear(); });
  if (anyCleared)
    std::stable_partition(out.begin(), out.end(), [](const Stage* s) { return s->IsClear(); });
  else
    std::stable_sort(out.begin(), out.end(), [](const Stage* a, const Stage* b) { return a->baseRow->id < b->baseRow->id; });
  return out;
}

LobbyScreen::LobbyScreen() = default;
LobbyScreen::~LobbyScreen() = default;

Task LobbyScreen::OnLoading() {
  m_starting = false;
  Show(mainMenuRoot, true);
  Show(goStageRoot, false);
  Show(goCostumeRoot, false);
  Show(goCostumeBack, false);
  if (AccountManager* account = AccountManager::Instance(); account && !account->IsFirst())
    ItemIconManager::Instance()->Initialize();
  CostumeShop::RestoreWorn();
  if (scrollView) scrollView->onValueChanged = [this](float v) { OnCostumeScrollValueChanged(v); };
  if (stageScrollView) stageScrollView->onValueChanged = [this](float v) { OnStageScrollValueChanged(v); };
  Show(bgShadow, true);
  stageDifficulty = std::clamp(Prefs::GetInt(PrefStageDiff, int(Difficulty::NORMAL)), 0, 2);
  for (int i = 0; i < int(tabLabels.size()) && i < 3; ++i)
    if (tabLabels[i]) tabLabels[i]->SetText(LocalString::Get(TabTextKeys[i]));
  RefreshTop();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("BGM_Lobby_01");
  co_await EndOfFrame{};
}

void LobbyScreen::OnEnter() { Log::Info("LobbyScreen: enter (tab ", stageDifficulty, ")"); }

void LobbyScreen::OnExit() {
  m_startTask.Stop();
  m_starting = false;
  ReturnStageRows();
  ReturnItemIcons();
}

void LobbyScreen::RefreshTop() {
  const AccountManager* account = AccountManager::Instance();
  if (labelScore) labelScore->SetText(NumberFormat::CommaText(account ? account->HighScore() : 0));
  if (labelCoin) labelCoin->SetText(std::to_string(account ? account->GetToken("coin") : 0));
  const HousingManager* housing = HousingManager::Instance();
  if (labelScoreScale) labelScoreScale->SetText("x" + std::to_string(housing ? housing->TotalLevel() + 1 : 1));
  const MissionManager* missions = MissionManager::Instance();
  Show(goMissionBadge, missions && missions->CheckAvailableReward());
}

void LobbyScreen::OnMissionSelected() {
  UIPopupManager* popups = UIPopupManager::Instance();
  if (auto* popup = popups ? popups->ShowPopup<Popup_Mission>(PopupType::Mission) : nullptr)
    popup->Set([this](int type) { OnGetMissionReward(type); });
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

void LobbyScreen::OnGetMissionReward(int type) {
  UIPopupManager* popups = UIPopupManager::Instance();
  if (popups) popups->ShowMsgBox("Mission Complete!");
  if (MissionManager* missions = MissionManager::Instance()) missions->GetReward(type);
  if (auto* popup = popups ? popups->GetPopup<Popup_Mission>(PopupType::Mission) : nullptr)
    popup->Set([this](int t) { OnGetMissionReward(t); });
  RefreshTop();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("get_item");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Log("mission_clear", "type", type);
}

void LobbyScreen::OnSetting() {
  if (UIPopupManager* popups = UIPopupManager::Instance()) popups->ShowPopup<Popup_Setting>(PopupType::Setting);
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

bool LobbyScreen::StageListOpen() const { return goStageRoot && goStageRoot->activeSelf(); }

void LobbyScreen::GameStart() {
  if (m_starting) return;
  OnSelectTab(stageDifficulty);
}

void LobbyScreen::OnSelectTab(int difficulty) {
  if (difficulty < 0 || difficulty > 2) return;
  static constexpr const char* Names[] = {"HARD:", "NORMAL:", "Inifinity:"};
  Log::Info(Names[difficulty], " on");
  stageDifficulty = difficulty;
  Prefs::SetInt(PrefStageDiff, difficulty);
  for (int i = 0; i < int(tabToggles.size()); ++i)
    if (tabToggles[i]) tabToggles[i]->Set(i == difficulty ? 0 : 1);
  RefreshStage(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

void LobbyScreen::ReturnStageRows() {
  if (UIPool::IsInstanceExists())
    for (const Ref<GameObject>& r : goStageItemPool)
      if (GameObject* go = r.Get()) UIPool::Instance()->Return(StageItemPath, go, false);
  goStageItemPool.clear();
}

void LobbyScreen::RefreshStage(bool isOn) {
  if (!isOn) {
    Show(goStageRoot, false);
    return;
  }
  Show(goStageRoot, true);
  ReturnStageRows();
  const MissionManager* missions = MissionManager::Instance();
  if (!missions || !stageContent) return;
  const auto& list = missions->MissionStageList();
  float y = 0;
  for (const Stage* stage : StageOrder(list, stageDifficulty, missions->IsClearEndingStage())) {
    GameObject* row = UIPool::Instance()->Get(StageItemPath, stageContent->gameObject());
    if (!row) continue;
    auto* item = row->GetComponent<StageItem>();
    if (!item) {
      Log::Error("LobbyScreen: '", StageItemPath, "' has no StageItem; row not shown");
      UIPool::Instance()->Return(StageItemPath, row, true);
      continue;
    }
    row->transform()->SetLocalPosition({0, y, 0});
    item->Set(*stage, list, [this](int id) { OnClickStage(id); });
    goStageItemPool.emplace_back(row);
    y -= StageRowPitch;
  }
  stageContent->sizeDelta.y = -y;
}

std::vector<StageItem*> LobbyScreen::StageRows() const {
  std::vector<StageItem*> rows;
  for (const Ref<GameObject>& r : goStageItemPool)
    if (GameObject* go = r.Get())
      if (auto* item = go->GetComponent<StageItem>()) rows.push_back(item);
  return rows;
}

void LobbyScreen::OnCloseStage() {
  RefreshStage(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

void LobbyScreen::OnClickStage(int stageId) {
  if (m_starting) return;  // a second tap while the first run is starting
  Log::Info("LobbyScreen: stage ", stageId);
  const MissionManager* missions = MissionManager::Instance();
  if (!missions) return;
  const auto& list = missions->MissionStageList();
  auto it = std::find_if(list.begin(), list.end(), [stageId](const Stage& s) { return s.StageId() == stageId; });
  if (it == list.end()) {
    Log::Warn("LobbyScreen: stage ", stageId, " is not in the stage list; nothing started");
    return;
  }
  if (BattleManager* battle = BattleManager::Instance()) battle->SetCurrentStageIndex(it->CurrentStageId());
  Show(mainMenuRoot, false);
  OnCloseStage();
  m_starting = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("UI_all_gamestart");
  m_startTask = StartTask(coStartStage());
}

Task LobbyScreen::coStartStage() {
  co_await WaitSeconds{2.5f};
  Show(bgShadow, false);
  co_await WaitSeconds{0.5f};
  if (UIPopupManager* popups = UIPopupManager::Instance()) popups->HideAll();
  ScreenManager::Instance()->Set(ScreenState::Game);
}

void LobbyScreen::OnAndroidEscape() {
  if (m_starting) return;
  if (StageListOpen()) {
    OnCloseStage();
    return;
  }
  UIPopupManager* popups = UIPopupManager::Instance();
  if (!popups) return;
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::YesNo;
  info.m_msg = LocalString::Get("text_quit_game");
  info.m_event1 = [] { Device::Quit(); };
  info.m_event2 = [] {};
  info.m_useCloseBtn = false;
  info.m_buttonStyle = MsgBoxButtonStyle::InviteNo;
  popups->ShowMsgBox(std::move(info));
}

bool LobbyScreen::CostumeMenuOpen() const { return goCostumeRoot && goCostumeRoot->activeSelf(); }

void LobbyScreen::OpenCostumeMenu() {
  if (m_starting) return;
  Show(mainMenuRoot, false);
  Show(goStageRoot, false);
  Show(goCostumeRoot, true);
  Show(goCostumeBack, true);
  RefreshCharacter();
  if (playerCostume) playerCostume->Refresh(true);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Log("costume_open");
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

void LobbyScreen::Dress(const std::vector<int>& list, bool exceptSkin, int defaultCostumeId) {
  if (playerCostume) playerCostume->EquipAll(list, exceptSkin, defaultCostumeId);
}

void LobbyScreen::ReturnItemIcons() {
  if (UIPool::IsInstanceExists())
    for (const Ref<GameObject>& r : goItemPool)
      if (GameObject* go = r.Get()) UIPool::Instance()->Return(ItemIconPath, go, false);
  goItemPool.clear();
}

void LobbyScreen::RefreshCostumeGems() {
  static constexpr const char* Gems[] = {"gem_1", "gem_2", "gem_3", "gem_4", "gem_6"};
  const AccountManager* account = AccountManager::Instance();
  for (size_t i = 0; i < labelCostumeGemValue.size() && i < std::size(Gems); ++i)
    if (Label* label = labelCostumeGemValue[i]) label->SetText(std::to_string(account ? account->GetToken(Gems[i]) : 0));
}

void LobbyScreen::RefreshCharacter() {
  if (playerRoot) {
    playerRoot->transform()->SetLocalPosition(PlayerEquipLobbyPos);
    playerRoot->transform()->SetLocalScale(CharacterEquipLobbyScale);
  }
  ReturnItemIcons();
  RefreshCostumeGems();
  AccountManager* account = AccountManager::Instance();
  if (!account || !scrollContent) return;
  account->MoveOwnedItemsFirst();
  float x = 0;
  for (const CostumeItemData& costume : account->ItemList()) {
    GameObject* go = UIPool::Instance()->Get(ItemIconPath, scrollContent->gameObject());
    if (!go) continue;
    auto* icon = go->GetComponent<ItemIcon>();
    if (!icon) {
      Log::Error("LobbyScreen: '", ItemIconPath, "' has no ItemIcon; costume not shown");
      UIPool::Instance()->Return(ItemIconPath, go, true);
      continue;
    }
    go->transform()->SetLocalPosition({x, 0, 0});
    icon->Set(costume, false, [this](int id) { OnItemIconClick(id); });
    icon->SetLine(true);
    icon->SetBuyCallback([this](int id) { OnItemBuy(id); });
    goItemPool.emplace_back(go);
    x += ItemIconPitch;
  }
  scrollContent->sizeDelta.x = x;
}

std::vector<ItemIcon*> LobbyScreen::CostumeIcons() const {
  std::vector<ItemIcon*> icons;
  for (const Ref<GameObject>& r : goItemPool)
    if (GameObject* go = r.Get())
      if (auto* icon = go->GetComponent<ItemIcon>()) icons.push_back(icon);
  return icons;
}

void LobbyScreen::OnItemIconClick(int id) {
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->Play("change_costume");
  AccountManager* account = AccountManager::Instance();
  const CostumeItemData* item = account ? account->FindItemData(id) : nullptr;
  if (item && CostumeShop::Choose(*item)) {
    Dress(item->IsHas() ? account->PlayerEquipList() : account->TempPlayerEquipList(), true, 0);
    if (playerCostume) playerCostume->SetAnimationFlag("costume_number", Random::Range(1, 4));
  }
  RefreshCharacter();
  if (sound) sound->Play("UI_costume_Change_01");
}

void LobbyScreen::OnItemBuy(int item_id) {
  AccountManager* account = AccountManager::Instance();
  if (CostumeItemData* item = account ? account->FindItemData(item_id) : nullptr) CostumeShop::Buy(*item);
  if (playerCostume) playerCostume->SetAnimationFlag("idle_number", 1);
  ReturnItemIcons();
  RefreshTop();
  RefreshCharacter();
  if (scrollView) {
    const auto& list = account ? account->ItemList() : std::vector<CostumeItemData>{};
    auto it = std::find_if(list.begin(), list.end(), [item_id](const CostumeItemData& c) { return c.Id() == item_id; });
    // The list has been laid out for the new content before its position is set.
    if (EventSystem* events = EventSystem::Instance()) events->LayoutCanvases();
    scrollView->SetNormalizedPosition(it == list.end() ? 0 : float(it - list.begin()) / float(list.size()));
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("UI_all_Complet_01");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Log("costume_buy", "id", item_id);
}

void LobbyScreen::OnCloseCharacter() {
  ReturnItemIcons();
  if (AccountManager* account = AccountManager::Instance()) {
    account->SetTempPlayerEquip(0);
    const GlobalUtils* utils = GlobalUtils::Instance();
    const int defaultId = utils && utils->default_quibster_costume ? utils->default_quibster_costume->id : 0;
    Dress(account->PlayerEquipList(), false, defaultId);
  }
  Show(goCostumeRoot, false);
  Show(goCostumeBack, false);
  Show(mainMenuRoot, true);
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

namespace {
// A page is the part of the list the view shows; the buttons are usable while there is more that way.
void SetPageButtons(const std::vector<Button*>& buttons, float value) {
  if (buttons.size() > 0 && buttons[0]) buttons[0]->SetInteractable(value < 0.9f);
  if (buttons.size() > 1 && buttons[1]) buttons[1]->SetInteractable(value > 0.1f);
}
void Page(ScrollList* list, int direction) {
  if (list) list->SetNormalizedPosition(list->normalizedPosition() + 0.25f * float(direction));
}
}  // namespace

void LobbyScreen::OnCostumeScrollValueChanged(float value) { SetPageButtons(costumePageButton, value); }
void LobbyScreen::OnStageScrollValueChanged(float value) { SetPageButtons(stagePageButton, value); }
void LobbyScreen::OnCostumePage(int direction) { Page(scrollView, direction); }
void LobbyScreen::OnStagePage(int direction) { Page(stageScrollView, direction); }

namespace {
const TemplateTypeRegistrar<LobbyScreen, ScreenBase> registrar("LobbyScreen", [](auto& type) {
  type.Field("labelScore", &LobbyScreen::labelScore)
      .Field("labelScoreScale", &LobbyScreen::labelScoreScale)
      .Field("labelCoin", &LobbyScreen::labelCoin)
      .Field("mainMenuRoot", &LobbyScreen::mainMenuRoot)
      .Field("goStageRoot", &LobbyScreen::goStageRoot)
      .Field("bgShadow", &LobbyScreen::bgShadow)
      .Field("goMissionBadge", &LobbyScreen::goMissionBadge)
      .Handler("OnMissionSelected", &LobbyScreen::OnMissionSelected)
      .Handler("OnSetting", &LobbyScreen::OnSetting)
      .Field("stageContent", &LobbyScreen::stageContent)
      .Field("tabToggles", &LobbyScreen::tabToggles)
      .Field("tabLabels", &LobbyScreen::tabLabels)
      .Handler("GameStart", &LobbyScreen::GameStart)
      .Handler("OnSelectTab", &LobbyScreen::OnSelectTab)
      .Handler("OnCloseStage", &LobbyScreen::OnCloseStage)
      .Field("goCostumeRoot", &LobbyScreen::goCostumeRoot)
      .Field("goCostumeBack", &LobbyScreen::goCostumeBack)
      .Field("scrollContent", &LobbyScreen::scrollContent)
      .Field("scrollView", &LobbyScreen::scrollView)
      .Field("stageScrollView", &LobbyScreen::stageScrollView)
      .Field("labelCostumeGemValue", &LobbyScreen::labelCostumeGemValue)
      .Field("costumePageButton", &LobbyScreen::costumePageButton)
      .Field("stagePageButton", &LobbyScreen::stagePageButton)
      .Handler("OpenCostumeMenu", &LobbyScreen::OpenCostumeMenu)
      .Handler("OnCloseCharacter", &LobbyScreen::OnCloseCharacter)
      .Handler("OnCostumePage", &LobbyScreen::OnCostumePage)
      .Handler("OnStagePage", &LobbyScreen::OnStagePage);
});
}  // namespace
