/*
 * Runs the lobby: builds the world behind the screen, switches between the main, housing and
 * costume menus, fills three pooled lists and starts a run. OnLoading prepares everything with the
 * main menu showing, OnEnter decides whether the tutorial starts, and OnExit stops the tasks and
 * gives the objects back. After loading, menu changes go through OnValueChanged. tutorialStep
 * passes through 1 (talk box shown on entry), 2 (house menu opened) and 3 (first level-up bought)
 * back to 0. m_starting, set once a stage is chosen, makes the start, stage, costume and back
 * handlers ignore input.
 */
#include "lobby/LobbyScreen.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "account/CostumeItemData.h"
#include "account/CostumeShop.h"
#include "account/HousingManager.h"
#include "core/NumberFormat.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "data/game_parameterRow.h"
#include "data/housingRow.h"
#include "data/stageRow.h"
#include "data/costume_nameRow.h"
#include "lobby/HousingItem.h"
#include "lobby/ItemIcon.h"
#include "lobby/LobbyBG.h"
#include "lobby/LobbyBoxes.h"
#include "lobby/LuckyBoxProcess.h"
#include "lobby/Popup_Mission.h"
#include "lobby/Popup_Setting.h"
#include "lobby/StageItem.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "resources/EffectManager.h"
#include "resources/InstanceManager.h"
#include "resources/ItemIconManager.h"
#include "run/ActorCostume.h"
#include "run/BattleManager.h"
#include "screens/Popup_InGameTalkBox.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/GlobalUtils.h"
#include "ui/MsgBoxInfo.h"
#include "ui/ScreenManager.h"
#include "ui/StateToggle.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPool.h"
#include "ui/UIPopupManager.h"

namespace {
using Stage = MissionManager::MissionStageData;

void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void ShowAll(const std::vector<GameObject*>& objs, bool on) {
  for (GameObject* obj : objs) Show(obj, on);
}

void LogEvent(AnalyticsManager* analytics, const std::string& key) {
  if (analytics) analytics->Log(key);
}

void PlayKey(SoundManager* sound, const char* key) {
  if (sound) sound->Play(key);
}

// Writes each token's balance to the label at the same position. The index advances past a null
// label too, so a missing label does not shift the others. Labels beyond the tokens keep their
// text, and without an account the amounts are 0.
void ShowGems(const AccountManager* account, const std::vector<Label*>& labels,
              std::initializer_list<const char*> tokens) {
  size_t i = 0;
  for (const char* token : tokens) {
    if (i < labels.size() && labels[i]) labels[i]->SetText(std::to_string(account ? account->GetToken(token) : 0));
    ++i;
  }
}

constexpr int EventTypeAfterEnding = 2000;
constexpr const char* TabTextKeys[] = {"text_diff_hard", "text_diff_normal", "text_diff_infinity"};
// The costume skeletons are drawn at one rig pixel per design pixel at this
// scale (as in the run); the lobby's placement scales come on top of it.
constexpr float VisualScale = 0.38f;
constexpr int PlayerSortingOrder = 30;
// The multiplier celebration's flight (world units): from the characters up
// to the multiplier in the top bar.
const Vec3 EnergyPath[4] = {{0, -3, 0}, {4, 0, 0}, {3, 4, 0}, {0, 6, 0}};
}  // namespace

// playerCostume is a unique_ptr; defining these here, where ActorCostume is complete, lets the
// header get by with a forward declaration.
LobbyScreen::LobbyScreen() = default;
LobbyScreen::~LobbyScreen() = default;

// Picks and orders one tab's stages. The result points into `list`, so it is valid only while that
// vector stays unchanged. Entries without a baseRow are skipped, and infinity stages appear only
// on the infinity tab.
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
    // Highest difficulty first; equal ones keep the order of the list.
    std::stable_sort(out.begin(), out.end(),
                     [](const Stage* a, const Stage* b) { return a->baseRow->difficulty > b->baseRow->difficulty; });
    return out;
  }
  // Looks at the whole list, not only this tab. Say the tab holds ids 3, 1, 2 in that order: with
  // only 1 cleared the result is 1, 3, 2, and with nothing cleared anywhere it is 1, 2, 3. The
  // stable partition keeps the list's order within the cleared and the uncleared part.
  const bool anyCleared = std::any_of(list.begin(), list.end(), [](const Stage& s) { return s.IsClear(); });
  if (anyCleared)
    std::stable_partition(out.begin(), out.end(), [](const Stage* s) { return s->IsClear(); });
  else
    std::stable_sort(out.begin(), out.end(), [](const Stage* a, const Stage* b) { return a->baseRow->id < b->baseRow->id; });
  return out;
}

// Puts the screen back to its main-menu state whatever an earlier visit left behind: the open
// menu, the stage list, and the multiplier labels, which coScoreScale may have been stopped in the
// middle of swapping.
Task LobbyScreen::OnLoading() {
  m_starting = false;
  m_levelUps = 0;
  if (UIMainRoot* root = UIMainRoot::Instance()) root->SetGameUICamera(false);
  AccountManager* account = Account();
  const bool notFirstLobby = account && account->IsFirst();
  menuState = Menu::main;
  ShowAll(goContents, false);
  if (!goContents.empty()) Show(goContents[size_t(Menu::main)], true);
  Show(goStageRoot, false);
  Show(goCostumeBack, false);
  Show(tutorialBG, false);
  Show(mainMenuRoot, true);
  Show(scoreUIRoot, true);
  Show(pauseUIRoot, true);
  Show(labelScoreScale ? labelScoreScale->gameObject() : nullptr, true);
  Show(labelScoreScaleEvent ? labelScoreScaleEvent->gameObject() : nullptr, false);
  if (housingScrollView) housingScrollView->scrollable = true;
  if (scrollView) scrollView->onValueChanged = [this](float v) { OnCostumeScrollValueChanged(v); };
  if (stageScrollView) stageScrollView->onValueChanged = [this](float v) { OnStageScrollValueChanged(v); };
  // A stored 7 becomes 2 and a stored -1 becomes 0. GameStart hands this value to OnSelectTab,
  // which ignores anything outside 0 to 2, so an unclamped value would keep the stage list from
  // opening.
  stageDifficulty = std::clamp(Prefs::GetInt(PrefStageDiff, int(Difficulty::NORMAL)), 0, 2);
  if (!notFirstLobby)
    if (ItemIconManager* icons = ItemIconManager::Instance()) icons->Initialize();
  RefreshTop();
  LoadWorld();
  if (LuckyBoxProcess* lucky = LuckyBoxProcess::Instance()) lucky->ResetData();
  LobbyBoxes* boxes = Boxes();
  // Set before a box can be paid: PayBox uses the lobby to place its label and to refresh the top
  // bar.
  boxes->lobby = this;
  // Asked before OnEnter may start the lobby tutorial: the house box can come then too.
  if (tutorialStep == 0) boxes->StartHousingTimer();
  PlayKey(Sound(), "BGM_Lobby_01");
  for (int i = 0; i < int(tabLabels.size()) && i < 3; ++i)
    if (tabLabels[i]) tabLabels[i]->SetText(LocalString::Get(TabTextKeys[i]));
  co_await EndOfFrame{};
}

// Fetches only what is not still held, so a second call reuses the backdrop, the player root and
// the companions; the costume is released and built anew each time. Without an instance pool
// nothing is built.
void LobbyScreen::LoadWorld() {
  InstanceManager* pool = InstanceManager::Instance();
  if (!pool) return;
  if (!bgObj.Get()) bgObj = pool->GetFromResources(LobbyBG::TemplatePath);
  if (LobbyBG* bg = Background()) {
    bg->SetBG(LobbyBG::BGType::main);
    bg->ShowShadow(true);
  } else {
    Log::Error("LobbyScreen: '", LobbyBG::TemplatePath, "' has no LobbyBG; the lobby shows no backdrop");
  }
  if (HousingManager* housing = Housing()) {
    housing->LoadHousing();
    housing->Show(true);
  }

  if (!playerRoot.Get()) playerRoot = GameObject::Create(PlayerRootName);
  GameObject* player = playerRoot.Get();
  player->transform()->SetLocalPosition(PlayerMainLobbyPos);
  player->transform()->SetLocalScale(CharacterMainLobbyScale);
  const game_parameterRow* params =
      TableManager::IsInstanceExists() ? TableManager::Instance()->game_parameterList.GetRow(1) : nullptr;
  if (playerCostume) playerCostume->Release();
  playerCostume = std::make_unique<ActorCostume>(params ? params->quibster_default_costume : 0);
  playerCostume->SetChild(player);
  CostumeShop::RestoreWorn();
  if (const AccountManager* account = Account()) DressPlayer(account->PlayerEquipList(), false, 0);

  if (!tobbinRoot.Get()) tobbinRoot = pool->GetFromResources(TobbinPath);
  if (!taviRoot.Get()) taviRoot = pool->GetFromResources(TaviPath);
  if (GameObject* t = tobbinRoot.Get()) t->transform()->SetLocalPosition(tobbinLobbyPos);
  if (GameObject* t = taviRoot.Get()) t->transform()->SetLocalPosition(taviLobbyPos);
  ShowCompanions(true);
}

// Undoes LoadWorld. Pooled objects go back to the pool and the energy effect to EffectManager,
// while the player root was made with Create and is destroyed. The costume is released first,
// while the root it was attached to still exists. Clearing the Refs makes the next LoadWorld fetch
// everything again.
void LobbyScreen::ReleaseWorld() {
  if (HousingManager* housing = Housing()) housing->Release();
  if (InstanceManager::IsInstanceExists()) {
    InstanceManager* pool = InstanceManager::Instance();
    for (Ref<GameObject>* r : {&tobbinRoot, &taviRoot, &bgObj})
      if (GameObject* go = r->Get()) pool->Return(go);
  }
  if (GameObject* energy = m_energy.Get()) EffectManager::Instance()->Return(energy);
  tobbinRoot = {};
  taviRoot = {};
  bgObj = {};
  m_energy = {};
  if (playerCostume) playerCostume->Release();
  playerCostume.reset();
  if (GameObject* player = playerRoot.Get()) GameObject::Destroy(player);
  playerRoot = {};
}

LobbyBG* LobbyScreen::Background() const {
  GameObject* bg = bgObj.Get();
  return bg ? bg->GetComponent<LobbyBG>() : nullptr;
}

void LobbyScreen::ShowCompanions(bool value) {
  Show(tobbinRoot.Get(), value);
  Show(taviRoot.Get(), value);
}

Popup_InGameTalkBox* LobbyScreen::TalkBox() const {
  UIPopupManager* popups = Services().popups.Get();
  return popups ? popups->GetPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox) : nullptr;
}

void LobbyScreen::CloseTalkBox() {
  if (Popup_InGameTalkBox* talk = TalkBox()) talk->OnClose();
}

// A total house level above 0 marks a returning player, who gets the full menu. At 0, or without a
// housing manager, only the first menu object is shown and the tutorial begins at step 1.
void LobbyScreen::OnEnter() {
  Log::Info("LobbyScreen: enter (tab ", stageDifficulty, ")");
  const HousingManager* housing = Housing();
  if (housing && housing->TotalLevel() > 0) {
    ShowAll(mainMenuObj, true);
    return;
  }
  // Straight from the tutorial run: the house comes first.
  for (size_t i = 0; i < mainMenuObj.size(); ++i) Show(mainMenuObj[i], i == 0);
  Show(tutorialBG, true);
  UIPopupManager* popups = Popups();
  if (auto* talk = popups ? popups->ShowPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox) : nullptr)
    talk->SetHousingTutorial();
  tutorialStep = 1;
}

void LobbyScreen::OnExit() {
  // The tasks go first: they use the backdrop and the energy effect, which ReleaseWorld gives
  // back.
  m_startTask.Stop();
  m_housingEvent.Stop();
  m_scoreScale.Stop();
  m_starting = false;
  // Looked up directly, because Boxes() would add the component if it were missing.
  if (LobbyBoxes* boxes = gameObject()->GetComponent<LobbyBoxes>()) boxes->ReleaseAll();
  ReleaseWorld();
  ReturnStageRows();
  ReturnHousingRows();
  ReturnItemIcons();
}

// Adds the component on first use and hands it the current services on each call, so callers need
// no set-up step.
LobbyBoxes* LobbyScreen::Boxes() const {
  LobbyBoxes* boxes = gameObject()->GetOrAddComponent<LobbyBoxes>();
  boxes->UseServices(Services());
  return boxes;
}

// True only for a control directly under the main content; one nested deeper counts as ordinary
// UI. LobbyBoxes asks this to decide whether a press that a control took may still hit a box.
bool LobbyScreen::IsWorldTouchArea(const GameObject* control) const {
  const GameObject* mainContent = goContents.empty() ? nullptr : goContents[size_t(Menu::main)];
  return control && mainContent && control->parent() == mainContent;
}

GameObject* LobbyScreen::CurrentContent() const {
  const size_t menu = size_t(menuState);
  return menu < goContents.size() && goContents[menu] ? goContents[menu] : gameObject();
}

void LobbyScreen::OnGetLuckyBox(int type, GameObject* go) { Boxes()->OnGetLuckyBox(type, go); }

void LobbyScreen::RunAds(int type, GameObject* go) { Boxes()->RunAds(type, go); }

void LobbyScreen::ReturnPopupItem(GameObject* go) { Boxes()->ReturnPopupItem(go); }

void LobbyScreen::RefreshTop() {
  const AccountManager* account = Account();
  if (labelScore) labelScore->SetText(NumberFormat::CommaText(account ? account->HighScore() : 0));
  if (labelCoin) labelCoin->SetText(std::to_string(account ? account->GetToken("coin") : 0));
  const HousingManager* housing = Housing();
  // The multiplier is the total house level plus 1: level 4 gives x5, and no housing manager gives
  // x1. Both labels get the text because coScoreScale shows the second in place of the first for a
  // moment.
  const std::string scale = "x" + std::to_string(housing ? housing->TotalLevel() + 1 : 1);
  if (labelScoreScale) labelScoreScale->SetText(scale);
  if (labelScoreScaleEvent) labelScoreScaleEvent->SetText(scale);
  const MissionManager* missions = Missions();
  Show(goMissionBadge, missions && missions->CheckAvailableReward());
  RefreshGems();
}

void LobbyScreen::RefreshGems() {
  ShowGems(Account(), labelGemValue, {"gem_1", "gem_2", "gem_3", "gem_4", "gem_5"});
  ShowGems(Account(), labelCostumeGemValue, {"gem_1", "gem_2", "gem_3", "gem_4", "gem_6"});
}

// Switches menus by hiding all contents and then showing what the chosen one needs; an index
// outside 0 to 2 is ignored. The costume icons go back to the pool on each switch, and
// RefreshCharacter fetches them again only for the costume menu. The house rows stay until they
// are next refreshed or the lobby is left.
void LobbyScreen::OnValueChanged(int index) {
  if (index < 0 || index > int(Menu::costume)) return;
  menuState = Menu(index);
  ShowAll(goContents, false);
  Show(goCostumeBack, false);
  ReturnItemIcons();
  Show(goStageRoot, false);
  auto content = [this](Menu m) { return size_t(m) < goContents.size() ? goContents[size_t(m)] : nullptr; };
  LobbyBG* bg = Background();
  HousingManager* housing = Housing();
  GameObject* player = playerRoot.Get();
  switch (menuState) {
    case Menu::costume:
      if (bg) bg->SetBG(LobbyBG::BGType::character);
      if (housing) housing->Show(false);
      Show(pauseUIRoot, false);
      Show(scoreUIRoot, false);
      Show(mainMenuRoot, false);
      Show(goCostumeBack, true);
      Show(content(Menu::costume), true);
      RefreshCharacter();
      if (playerCostume) playerCostume->Refresh(true);
      ShowCompanions(false);
      LogEvent(Analytics(), "costume_open");
      break;
    case Menu::housing:
      if (bg) bg->SetBG(LobbyBG::BGType::main);
      if (housing) housing->Show(true);
      Show(pauseUIRoot, true);
      Show(content(Menu::housing), true);
      // The character is moved away rather than deactivated; the main and costume menus each set
      // the position again.
      if (player) player->transform()->SetLocalPosition(PlayerHiddenPos);
      RefreshHousingItem();
      ShowCompanions(false);
      if (bg) bg->ShowShadow(false);
      // The first visit to the house during the tutorial: scrolling is locked, and OnCloseHousing
      // refuses to leave until HousingLevelUp moves the step on to 3.
      if (tutorialStep == 1) {
        if (Popup_InGameTalkBox* talk = TalkBox()) talk->SetHousingLevelUpTutorial();
        if (housingScrollView) housingScrollView->scrollable = false;
        tutorialStep = 2;
        LogEvent(Analytics(), "tutorial_08");
      }
      // Not reached from the block above, which sets 2. Step 3 here means the player came back to
      // the house after the level-up instead of opening the stage list, and the tutorial ends.
      if (tutorialStep == 3) {
        CloseTalkBox();
        tutorialStep = 0;
      }
      break;
    case Menu::main:
      Show(content(Menu::main), true);
      if (bg) bg->SetBG(LobbyBG::BGType::main);
      if (housing) housing->Show(true);
      Show(scoreUIRoot, true);
      Show(mainMenuRoot, true);
      Show(pauseUIRoot, true);
      if (player) {
        player->transform()->SetLocalPosition(PlayerMainLobbyPos);
        player->transform()->SetLocalScale(CharacterMainLobbyScale);
      }
      if (playerCostume) playerCostume->Refresh(false);
      ShowCompanions(true);
      if (bg) bg->ShowShadow(true);
      break;
  }
  // Comes after the switch, so tutorialStep is already up to date; during a tutorial step the
  // costume box timer is not started.
  Boxes()->OnMenuChanged(int(menuState), tutorialStep == 0);
  if (SoundManager* sound = Sound()) sound->OK();
}

void LobbyScreen::OnCloseHousing() {
  if (tutorialStep == 2) return;  // the tutorial waits for the first level-up
  OnValueChanged(int(Menu::main));
}

// Dresses the character and then refits it, since FitPlayerVisual has to work on the skeleton that
// EquipAll leaves behind. An outfit changed without this step would miss the lobby's scale and
// sorting order.
void LobbyScreen::DressPlayer(const std::vector<int>& list, bool exceptSkin, int defaultCostumeId) {
  if (!playerCostume) return;
  playerCostume->EquipAll(list, exceptSkin, defaultCostumeId);
  FitPlayerVisual();
}

void LobbyScreen::FitPlayerVisual() {
  // A costume change brings a new skeleton at scale 1 and its own order.
  GameObject* visual = playerCostume ? playerCostume->SkeletonObject() : nullptr;
  if (!visual) return;
  visual->transform()->SetLocalScale({VisualScale, VisualScale, VisualScale});
  for (Renderer* r : visual->GetComponentsInChildren<Renderer>(true)) r->sortingOrder = PlayerSortingOrder;
}

// A row whose object is already gone reads as null and is skipped. Without a UI pool the list is
// just cleared.
void LobbyScreen::ReturnHousingRows() {
  if (UIPool::IsInstanceExists())
    for (const Ref<GameObject>& r : goHousingItemPool)
      if (GameObject* go = r.Get()) UIPool::Instance()->Return(HousingItemPath, go, false);
  goHousingItemPool.clear();
}

// Rebuilds the list from nothing. y runs downwards, so after three rows it is -3 times
// HousingRowPitch and the content becomes three pitches high. A row that cannot be used leaves y
// alone and so makes no gap.
void LobbyScreen::RefreshHousingItem() {
  ReturnHousingRows();
  RefreshGems();
  const HousingManager* housing = Housing();
  if (!housing || !housingContent || !TableManager::IsInstanceExists()) return;
  float y = 0;
  for (const auto& [group, rows] : TableManager::Instance()->housingGroupList) {
    GameObject* row = UIPool::Instance()->Get(HousingItemPath, housingContent->gameObject());
    if (!row) continue;
    auto* item = row->GetComponent<HousingItem>();
    if (!item) {
      Log::Error("LobbyScreen: '", HousingItemPath, "' has no HousingItem; row not shown");
      UIPool::Instance()->Return(HousingItemPath, row, true);
      continue;
    }
    item->UseServices(Services());
    row->transform()->SetLocalPosition({0, y, 0});
    item->Set(group, housing->GetLevel(group), [this](int id) { HousingLevelUp(id); });
    goHousingItemPool.emplace_back(row);
    y -= HousingRowPitch;
  }
  housingContent->sizeDelta.y = -y;
}

std::vector<HousingItem*> LobbyScreen::HousingRows() const {
  std::vector<HousingItem*> rows;
  for (const Ref<GameObject>& r : goHousingItemPool)
    if (GameObject* go = r.Get())
      if (auto* item = go->GetComponent<HousingItem>()) rows.push_back(item);
  return rows;
}

// Runs after a row has taken the payment. In the tutorial it unlocks the list, brings back the
// second menu object and moves to step 3. The lobby then returns to the main menu, where the
// upgrade is played; an earlier upgrade task still running is stopped first. The save does not
// wait for the animation.
void LobbyScreen::HousingLevelUp(int groupId) {
  ++m_levelUps;
  if (tutorialStep == 2) {
    if (housingScrollView) housingScrollView->scrollable = true;
    Show(tutorialBG, false);
    if (mainMenuObj.size() > 1) Show(mainMenuObj[1], true);
    if (Popup_InGameTalkBox* talk = TalkBox()) talk->SetBattleStartTutorial();
    LogEvent(Analytics(), "tutorial_09");
    tutorialStep = 3;
  } else if (AnalyticsManager* analytics = Analytics()) {
    analytics->Log("housing_lvup", "id", groupId);
  }
  OnValueChanged(int(Menu::main));
  m_housingEvent.Stop();
  m_housingEvent = StartTask(coHousingEvent(groupId));
  if (AccountManager* account = Account()) account->LocalSaveData();
}

// Starts the multiplier flight as a task of its own, so stopping this one does not stop the
// flight; that is why OnExit stops both handles.
Task LobbyScreen::coHousingEvent(int groupId) {
  if (HousingManager* housing = Housing()) housing->RefreshImage(groupId, true);
  co_await WaitSeconds{0.3f};  // task phase, scaled time
  m_scoreScale.Stop();
  m_scoreScale = StartTask(coScoreScale());
  co_await WaitSeconds{1.3f};
}

Task LobbyScreen::coScoreScale() {
  // A flight that was stopped partway leaves its effect out; it goes back before a new one is
  // taken.
  if (GameObject* old = m_energy.Get()) EffectManager::Instance()->Return(old);
  GameObject* energy = EffectManager::Instance()->GetFromResources("Effect/Energy1");
  m_energy = energy;
  float elapsed = 0;
  while (true) {
    elapsed += Time::deltaTime();
    // The flight ends once t passes 1. Halfway, at 0.5, the standard cubic Bezier weights 1/8,
    // 3/8, 3/8 and 1/8 put the energy at (2.625, 1.875, 0), on its way to (0, 6, 0).
    const float t = elapsed / ScoreScaleFlight;
    if (t > 1) break;
    if (GameObject* e = m_energy.Get())
      e->transform()->SetPosition(
          GlobalUtils::CalculateCubicBezierPoint(t, EnergyPath[0], EnergyPath[1], EnergyPath[2], EnergyPath[3]));
    co_await NextFrame{};  // update phase of the next frame
  }
  if (GameObject* e = m_energy.Get()) EffectManager::Instance()->Return(e);
  m_energy = {};
  EffectManager::Instance()->PlayEffect("Effect/ef_Housing", EnergyPath[3]);
  // The level was raised before the flight began, but the new multiplier is written here, as the
  // energy arrives. The event label then stands in for the normal one for 0.5 s.
  RefreshTop();
  Show(labelScoreScale ? labelScoreScale->gameObject() : nullptr, false);
  Show(labelScoreScaleEvent ? labelScoreScaleEvent->gameObject() : nullptr, true);
  PlayKey(Sound(), "UI_all_Complet_01");
  co_await WaitSeconds{0.5f};
  Show(labelScoreScaleEvent ? labelScoreScaleEvent->gameObject() : nullptr, false);
  Show(labelScoreScale ? labelScoreScale->gameObject() : nullptr, true);
}

// A press that went to a box counts only for the box: no animation, and no touch counted towards
// the next box.
void LobbyScreen::OnTouchPlayer() {
  LobbyBoxes* boxes = Boxes();
  if (boxes->PressTakenByBox()) return;
  if (playerCostume) playerCostume->SetAnimationFlag("idle_number", 1);
  boxes->TouchPlayer();
  PlayKey(Sound(), "UI_Char_Touch_01");
}

void LobbyScreen::OnTouchCompanion(int which) {
  GameObject* companion = which == 0 ? tobbinRoot.Get() : which == 1 ? taviRoot.Get() : nullptr;
  if (!companion) return;
  if (auto* animator = companion->GetComponentInChildren<Animator>()) animator->SetTrigger("touch");
  PlayKey(Sound(), "UI_Char_Touch_01");
}

void LobbyScreen::OnMissionSelected() {
  UIPopupManager* popups = Popups();
  if (auto* popup = popups ? popups->ShowPopup<Popup_Mission>(PopupType::Mission) : nullptr)
    popup->Set([this](int type) { OnGetMissionReward(type); });
  if (SoundManager* sound = Sound()) sound->OK();
}

// The reward is taken before the popup and the top bar are refreshed, so both work from the new
// state. The popup is only looked up here, having been opened by OnMissionSelected, and Set hands
// it the callback again.
void LobbyScreen::OnGetMissionReward(int type) {
  UIPopupManager* popups = Popups();
  if (popups) popups->ShowMsgBox("Mission Complete!");
  if (MissionManager* missions = Missions()) missions->GetReward(type);
  if (auto* popup = popups ? popups->GetPopup<Popup_Mission>(PopupType::Mission) : nullptr)
    popup->Set([this](int t) { OnGetMissionReward(t); });
  RefreshTop();
  if (SoundManager* sound = Sound()) sound->Play("get_item");
  if (AnalyticsManager* analytics = Analytics()) analytics->Log("mission_clear", "type", type);
}

void LobbyScreen::OnSetting() {
  if (UIPopupManager* popups = Popups()) popups->ShowPopup<Popup_Setting>(PopupType::Setting);
  if (SoundManager* sound = Sound()) sound->OK();
}

bool LobbyScreen::StageListOpen() const { return goStageRoot && goStageRoot->activeSelf(); }

// Opens the stage list on the remembered tab; the run itself starts from OnClickStage. Reaching
// this at step 3 completes the tutorial.
void LobbyScreen::GameStart() {
  if (m_starting) return;
  OnSelectTab(stageDifficulty);
  if (tutorialStep == 3) {
    CloseTalkBox();
    tutorialStep = 0;
    LogEvent(Analytics(), "tutorial_10");
  }
}

void LobbyScreen::OnSelectTab(int difficulty) {
  if (difficulty < 0 || difficulty > 2) return;
  static constexpr const char* Names[] = {"HARD:", "NORMAL:", "Inifinity:"};
  Log::Info(Names[difficulty], " on");
  stageDifficulty = difficulty;
  Prefs::SetInt(PrefStageDiff, difficulty);
  // State 0 marks the selected tab and 1 the others: difficulty 1 sets the three tabs to 1, 0, 1.
  for (int i = 0; i < int(tabToggles.size()); ++i)
    if (tabToggles[i]) tabToggles[i]->Set(i == difficulty ? 0 : 1);
  RefreshStage(true);
  if (SoundManager* sound = Sound()) sound->OK();
}

void LobbyScreen::ReturnStageRows() {
  if (UIPool::IsInstanceExists())
    for (const Ref<GameObject>& r : goStageItemPool)
      if (GameObject* go = r.Get()) UIPool::Instance()->Return(StageItemPath, go, false);
  goStageItemPool.clear();
}

// Closing only hides the root; the rows stay out until the next opening or until OnExit returns
// them.
void LobbyScreen::RefreshStage(bool isOn) {
  if (!isOn) {
    Show(goStageRoot, false);
    return;
  }
  Show(goStageRoot, true);
  ReturnStageRows();
  const MissionManager* missions = Missions();
  if (!missions || !stageContent) return;
  const auto& list = missions->MissionStageList();
  float y = 0;
  // The pointers from StageOrder refer to `list`, which must not change during the loop. Each item
  // also gets the whole list, not just this tab's stages.
  for (const Stage* stage : StageOrder(list, stageDifficulty, missions->IsClearEndingStage())) {
    GameObject* row = UIPool::Instance()->Get(StageItemPath, stageContent->gameObject());
    if (!row) continue;
    auto* item = row->GetComponent<StageItem>();
    if (!item) {
      Log::Error("LobbyScreen: '", StageItemPath, "' has no StageItem; row not shown");
      UIPool::Instance()->Return(StageItemPath, row, true);
      continue;
    }
    item->UseServices(Services());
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
  if (SoundManager* sound = Sound()) sound->OK();
}

// Starts the chosen run. An unknown id is turned away before anything on screen changes. The
// battle manager is told the stage first, then the menu and the list close while the character
// starts its jump, and m_starting goes up so that another tap cannot start a second task.
void LobbyScreen::OnClickStage(int stageId) {
  if (m_starting) return;  // a second tap while the first run is starting
  Log::Info("LobbyScreen: stage ", stageId);
  const MissionManager* missions = Missions();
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
  if (playerCostume) playerCostume->SetAnimationFlag("isJump", true);
  m_starting = true;
  if (SoundManager* sound = Sound()) sound->Play("UI_all_gamestart");
  m_startTask = StartTask(coStartStage());
}

// Leaves 3 seconds before the game screen, with the shadow going after 2.5. Popups are hidden
// before the screen changes.
Task LobbyScreen::coStartStage() {
  co_await WaitSeconds{2.5f};
  if (LobbyBG* bg = Background()) bg->ShowShadow(false);
  co_await WaitSeconds{0.5f};
  if (UIPopupManager* popups = Popups()) popups->HideAll();
  ScreenManager::Instance()->Set(ScreenState::Game);
}

// Goes back one layer per press: housing, costume, then the stage list, and only from the bare
// main menu the quit question. In tutorial step 2 OnCloseHousing does nothing, yet the press is
// still used up.
void LobbyScreen::OnAndroidEscape() {
  if (m_starting) return;
  if (menuState == Menu::housing) {
    OnCloseHousing();
    return;
  }
  if (menuState == Menu::costume) {
    OnCloseCharacter();
    return;
  }
  if (StageListOpen()) {
    OnCloseStage();
    return;
  }
  UIPopupManager* popups = Popups();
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

bool LobbyScreen::CostumeMenuOpen() const { return menuState == Menu::costume; }

void LobbyScreen::OpenCostumeMenu() {
  if (m_starting) return;
  OnValueChanged(int(Menu::costume));
}

void LobbyScreen::ReturnItemIcons() {
  if (UIPool::IsInstanceExists())
    for (const Ref<GameObject>& r : goItemPool)
      if (GameObject* go = r.Get()) UIPool::Instance()->Return(ItemIconPath, go, false);
  goItemPool.clear();
}

// Rebuilds the costume list and puts the character at its dressing position, even when there is no
// account to list. Icons are laid out to the right, and the content width ends up as the number of
// icons shown times ItemIconPitch.
void LobbyScreen::RefreshCharacter() {
  if (GameObject* player = playerRoot.Get()) {
    player->transform()->SetLocalPosition(PlayerEquipLobbyPos);
    player->transform()->SetLocalScale(CharacterEquipLobbyScale);
  }
  ReturnItemIcons();
  RefreshGems();
  AccountManager* account = Account();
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
    icon->UseServices(Services());
    go->transform()->SetLocalPosition({x, 0, 0});
    icon->Set(costume, false, [this](int id) { OnItemIconClick(id); });
    // Has to follow Set, which turns the line off. The buy callback is given separately because
    // Set leaves the old one in place on a reused icon.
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

// An owned costume dresses the character from the saved list, one not owned from the temporary
// list. `item` is last used before RefreshCharacter, which has the account reorder its list.
void LobbyScreen::OnItemIconClick(int id) {
  SoundManager* sound = Sound();
  if (sound) sound->Play("change_costume");
  AccountManager* account = Account();
  const CostumeItemData* item = account ? account->FindItemData(id) : nullptr;
  if (item && CostumeShop::Choose(*item)) {
    DressPlayer(item->IsHas() ? account->PlayerEquipList() : account->TempPlayerEquipList(), true, 0);
    if (playerCostume) playerCostume->SetAnimationFlag("costume_number", Random::Range(1, 4));
  }
  RefreshCharacter();
  if (sound) sound->Play("UI_costume_Change_01");
}

void LobbyScreen::OnItemBuy(int item_id) {
  AccountManager* account = Account();
  if (CostumeItemData* item = account ? account->FindItemData(item_id) : nullptr) CostumeShop::Buy(*item);
  if (playerCostume) playerCostume->SetAnimationFlag("idle_number", 1);
  ReturnItemIcons();
  RefreshTop();
  RefreshCharacter();
  if (scrollView) {
    // `list` is a copy: joining the account's list and a temporary in one conditional makes a new
    // vector, which the reference keeps alive. It is taken after RefreshCharacter, so it has the
    // order now on screen.
    const auto& list = account ? account->ItemList() : std::vector<CostumeItemData>{};
    auto it = std::find_if(list.begin(), list.end(), [item_id](const CostumeItemData& c) { return c.Id() == item_id; });
    // The list has been laid out for the new content before its position is set.
    if (EventSystem* events = EventSystem::Instance()) events->LayoutCanvases();
    // The position is the costume's index over the list size: index 2 of 8 gives 0.25. A costume
    // that is not found, which covers an empty list, gives 0 and avoids dividing by 0.
    scrollView->SetNormalizedPosition(it == list.end() ? 0 : float(it - list.begin()) / float(list.size()));
  }
  if (SoundManager* sound = Sound()) sound->Play("UI_all_Complet_01");
  if (AnalyticsManager* analytics = Analytics()) analytics->Log("costume_buy", "id", item_id);
}

// Drops the try-on and dresses the character from the saved list again, passing the default
// costume's id, or 0 when none is known. This comes before the menu switch, so the main menu's
// Refresh already works on the saved outfit.
void LobbyScreen::OnCloseCharacter() {
  ReturnItemIcons();
  if (AccountManager* account = Account()) {
    account->SetTempPlayerEquip(0);
    const GlobalUtils* utils = GlobalUtils::Instance();
    const int defaultId = utils && utils->default_quibster_costume ? utils->default_quibster_costume->id : 0;
    DressPlayer(account->PlayerEquipList(), false, defaultId);
  }
  OnValueChanged(int(Menu::main));
}

namespace {
// A page is the part of the list the view shows; the buttons are usable while there is more that way.
void SetPageButtons(const std::vector<Button*>& buttons, float value) {
  // At 0.5 both buttons work; at 0.95 the first is off, and at 0.05 the second.
  if (buttons.size() > 0 && buttons[0]) buttons[0]->SetInteractable(value < 0.9f);
  if (buttons.size() > 1 && buttons[1]) buttons[1]->SetInteractable(value > 0.1f);
}
// One step is a quarter of the scroll range: from 0.5, direction 1 asks for 0.75 and -1 for 0.25.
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
      .Field("labelScoreScaleEvent", &LobbyScreen::labelScoreScaleEvent)
      .Field("labelCoin", &LobbyScreen::labelCoin)
      .Field("mainMenuRoot", &LobbyScreen::mainMenuRoot)
      .Field("scoreUIRoot", &LobbyScreen::scoreUIRoot)
      .Field("pauseUIRoot", &LobbyScreen::pauseUIRoot)
      .Field("goContents", &LobbyScreen::goContents)
      .Field("mainMenuObj", &LobbyScreen::mainMenuObj)
      .Field("goCostumeBack", &LobbyScreen::goCostumeBack)
      .Field("tutorialBG", &LobbyScreen::tutorialBG)
      .Field("goStageRoot", &LobbyScreen::goStageRoot)
      .Field("goMissionBadge", &LobbyScreen::goMissionBadge)
      .Field("housingContent", &LobbyScreen::housingContent)
      .Field("housingScrollView", &LobbyScreen::housingScrollView)
      .Field("labelGemValue", &LobbyScreen::labelGemValue)
      .Field("labelCostumeGemValue", &LobbyScreen::labelCostumeGemValue)
      .Handler("OnValueChanged", &LobbyScreen::OnValueChanged)
      .Handler("OnCloseHousing", &LobbyScreen::OnCloseHousing)
      .Handler("OnCloseCharacter", &LobbyScreen::OnCloseCharacter)
      .Handler("OnTouchPlayer", &LobbyScreen::OnTouchPlayer)
      .Handler("OnTouchCompanion", &LobbyScreen::OnTouchCompanion)
      .Handler("OnMissionSelected", &LobbyScreen::OnMissionSelected)
      .Handler("OnSetting", &LobbyScreen::OnSetting)
      .Field("stageContent", &LobbyScreen::stageContent)
      .Field("tabToggles", &LobbyScreen::tabToggles)
      .Field("tabLabels", &LobbyScreen::tabLabels)
      .Handler("GameStart", &LobbyScreen::GameStart)
      .Handler("OnSelectTab", &LobbyScreen::OnSelectTab)
      .Handler("OnCloseStage", &LobbyScreen::OnCloseStage)
      .Field("scrollContent", &LobbyScreen::scrollContent)
      .Field("scrollView", &LobbyScreen::scrollView)
      .Field("stageScrollView", &LobbyScreen::stageScrollView)
      .Field("costumePageButton", &LobbyScreen::costumePageButton)
      .Field("stagePageButton", &LobbyScreen::stagePageButton)
      .Handler("OpenCostumeMenu", &LobbyScreen::OpenCostumeMenu)
      .Handler("OnCostumePage", &LobbyScreen::OnCostumePage)
      .Handler("OnStagePage", &LobbyScreen::OnStagePage);
});
}  // namespace
