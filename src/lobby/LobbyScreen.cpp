#include "lobby/LobbyScreen.h"

#include <algorithm>

#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "core/NumberFormat.h"
#include "data/LocalString.h"
#include "data/stageRow.h"
#include "lobby/Popup_Mission.h"
#include "lobby/Popup_Setting.h"
#include "lobby/StageItem.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "run/BattleManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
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

Task LobbyScreen::OnLoading() {
  m_starting = false;
  Show(mainMenuRoot, true);
  Show(goStageRoot, false);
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
      .Handler("OnCloseStage", &LobbyScreen::OnCloseStage);
});
}  // namespace
