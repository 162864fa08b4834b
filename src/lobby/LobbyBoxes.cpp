/*
 * Drops lucky boxes for touches on the character, runs the two advertisement box timers, finds the
 * box under a tap and pays the rewards. A touch box leads through its callback to PayBox, either
 * at once or by way of the gift popup and a rewarded ad; the timed boxes take the popup path. The
 * callbacks hold a Ref and look the component up when they run, because a popup, an ad or a box
 * may call after it has gone. popupItemBoxList holds only touch boxes; the house and costume boxes
 * are kept by LuckyBoxProcess.
 */
#include "lobby/LobbyBoxes.h"

#include <algorithm>

#include "data/itemRow.h"
#include "lobby/AdsBox.h"
#include "lobby/LobbyScreen.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/LuckyBoxProcess.h"
#include "lobby/PopupItem.h"
#include "lobby/Popup_AdsBox.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "resources/EffectManager.h"
#include "resources/InstanceManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/HouseAdOverlay.h"
#include "ui/GlobalUtils.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopupManager.h"

namespace {
// A listed Ref can name a box that has already gone back to the pool, so the pool is asked before
// a box is used or returned.
bool Out(GameObject* box) { return box && InstanceManager::Instance()->IsActivated(box); }
}  // namespace

// AddCount decides which kind is due; that kind is returned even when DropBox could not produce
// the box.
int LobbyBoxes::TouchPlayer() {
  const LuckyBoxProcess::BoxKind kind = LuckyBoxProcess::Instance()->AddCount();
  DropBox(int(kind));
  return int(kind);
}

void LobbyBoxes::DropBox(int kind) {
  if (kind == int(LuckyBoxProcess::BoxKind::none)) return;
  const bool ads = kind == int(LuckyBoxProcess::BoxKind::ads);
  GameObject* box =
      InstanceManager::Instance()->GetFromResources(ads ? LuckyBoxProcess::AdsBoxPath : LuckyBoxProcess::NormalBoxPath);
  if (!box) return;
  auto* item = box->GetComponent<PopupItem>();
  if (!item) {
    Log::Error("LobbyBoxes: '", box->name(), "' has no PopupItem; the box is not shown");
    // The box is already out of the pool here, so it has to go back before giving up.
    InstanceManager::Instance()->Return(box);
    return;
  }
  Ref<LobbyBoxes> self = this;
  // A touch box pays at once (reward type 1); an advertisement touch box
  // (advertisement type 0) offers its ad first.
  PopupItem::Callback cb;
  if (ads)
    cb = [self](int type, GameObject* go) {
      if (LobbyBoxes* me = self.Get()) me->RunAds(type, go);
    };
  else
    cb = [self](int type, GameObject* go) {
      if (LobbyBoxes* me = self.Get()) me->OnGetLuckyBox(type, go);
    };
  // The two numberings overlap: 1 is the normal reward, but as an advertisement type it is the
  // house box. Each number must therefore go with its own callback, RunAds or OnGetLuckyBox.
  item->Set(std::move(cb), ads ? int(AdsManager::AdsType::box_lobby) : int(LuckyBoxProcess::RewardType::normal),
            Vec3::Zero());
  popupItemBoxList.emplace_back(box);
}

void LobbyBoxes::OnGetLuckyBox(int type, GameObject* go) { PayBox(type, go ? go->transform()->position() : Vec3::Zero()); }

// Without an item (an unknown type, or OpenBox giving null) no label appears, but the crash effect
// and the top bar refresh still follow.
void LobbyBoxes::PayBox(int type, Vec3 at) {
  const itemRow* item = nullptr;
  if (type == int(LuckyBoxProcess::RewardType::normal) || type == int(LuckyBoxProcess::RewardType::ads))
    item = LuckyBoxProcess::Instance()->OpenBox(LuckyBoxProcess::RewardType(type));
  else
    Log::Warn("LobbyBoxes: reward type ", type, " has no item group; nothing paid");
  if (item) {
    Log::Info("lucky box: paid ", item->value1, " ", item->type, " (reward type ", type, ")");
    if (GameObject* label = InstanceManager::Instance()->GetFromResources(LuckboxLabel::Path)) {
      UIMainRoot::SetChild(lobby ? lobby->CurrentContent() : gameObject(), label);
      label->transform()->SetLocalPosition(GlobalUtils::WorldToUIPosition(at));
      label->transform()->SetLocalScale({1, 1, 1});
      label->SetActive(true);
      if (auto* l = label->GetComponent<LuckboxLabel>()) l->Set(*item);
    }
  }
  if (EffectManager* effects = EffectManager::Instance()) effects->PlayEffect(CrashEffectPath, at);
  if (lobby) lobby->RefreshTop();
}

void LobbyBoxes::RunAds(int type, GameObject* go) {
  UIPopupManager* popups = Popups();
  auto* popup = popups ? popups->ShowPopup<Popup_AdsBox>(PopupType::AdsBox) : nullptr;
  if (!popup) return;
  Ref<LobbyBoxes> self = this;
  popup->Set(type, go, [self](int t, GameObject* box) {
    if (LobbyBoxes* me = self.Get()) me->RunAdsLuckyBoxOpen(t, box);
  });
}

void LobbyBoxes::RunAdsLuckyBoxOpen(int type, GameObject* go) {
  // Where the box was when tapped: it is back in the pool by the time the
  // reward arrives, and may be out again as another box.
  const Vec3 at = go ? go->transform()->position() : Vec3::Zero();
  Ref<LobbyBoxes> self = this;
  // Builds the reward callback for one kind of ad. Both texts are captured as bare pointers, so
  // they must outlive the ad, as string literals do. The payment runs as a task of the component
  // and is dropped if the component is gone by then.
  auto reward = [self, at](const char* logText, const char* event) {
    return [self, at, logText, event] {
      LobbyBoxes* me = self.Get();
      if (!me) return;
      Log::Info(logText);
      me->StartTask(me->coGetLuckyBoxReward(int(LuckyBoxProcess::RewardType::ads), at));
      if (AnalyticsManager* analytics = me->Analytics()) analytics->Log(event);
    };
  };
  AdsManager* ads = Ads();
  if (!ads) return;
  switch (AdsManager::AdsType(type)) {
    case AdsManager::AdsType::box_lobby:
      ads->RunLuckyBoxAds(reward("RunLuckyBoxAds:", "ads_lobby"));
      break;
    case AdsManager::AdsType::box_goltang:
      ads->RunHousingBoxAds(reward("RunHousingBoxAds:", "ads_goltang"));
      break;
    case AdsManager::AdsType::box_costume:
      ads->RunCostumeBoxAds(reward("RunCostumeBoxAds:", "ads_costume"));
      break;
    default:
      Log::Warn("LobbyBoxes: advertisement type ", type, " is not a box's; nothing shown");
  }
}

Task LobbyBoxes::coGetLuckyBoxReward(int type, Vec3 at) {
  co_await EndOfFrame{};
  PayBox(type, at);
}

void LobbyBoxes::ReturnPopupItem(GameObject* go) {
  auto it = std::find(popupItemBoxList.begin(), popupItemBoxList.end(), Ref<GameObject>(go));
  if (it == popupItemBoxList.end()) return;
  // Taken off the list even if the pool already has it; the test below then prevents a second
  // return.
  popupItemBoxList.erase(it);
  if (Out(go)) InstanceManager::Instance()->Return(go);
}

void LobbyBoxes::StartHousingTimer() {
  // Stopping first keeps at most one wait running; a delay of 0 or a missing ad service leaves the
  // timer off.
  StopTask(m_housingTimer);
  AdsManager* ads = Ads();
  const float delay = ads ? ads->BeginHousingAds() : 0;
  if (delay > 0) m_housingTimer = StartTask(coHousingAd(delay));
}

void LobbyBoxes::StartCostumeTimer() {
  StopTask(m_costumeTimer);
  AdsManager* ads = Ads();
  const float delay = ads ? ads->BeginCostumeAds() : 0;
  if (delay > 0) m_costumeTimer = StartTask(coCostumeAd(delay));
}

// Adds up frame times until they reach the delay: with frames of 0.25 s, a delay of 1 ends on the
// fourth frame.
Task LobbyBoxes::coHousingAd(float time) {
  // Scaled time, tested every frame: the house advertisement's hold (time
  // scale 0) and a pause hold the box back.
  for (float waited = 0; waited < time; waited += Time::deltaTime()) co_await NextFrame{};
  // Cleared before the box is sent out, so the timer no longer counts as running while the box is
  // on screen.
  m_housingTimer = {};
  Ref<LobbyBoxes> self = this;
  LuckyBoxProcess::Instance()->RunGoltangBox(
      [self](int type, GameObject* go) {
        if (LobbyBoxes* me = self.Get()) me->RunAds(type, go);
      },
      int(AdsManager::AdsType::box_goltang));
}

Task LobbyBoxes::coCostumeAd(float time) {
  for (float waited = 0; waited < time; waited += Time::deltaTime()) co_await NextFrame{};
  m_costumeTimer = {};
  Ref<LobbyBoxes> self = this;
  LuckyBoxProcess::Instance()->RunCostumeBox(
      [self](int type, GameObject* go) {
        if (LobbyBoxes* me = self.Get()) me->RunAds(type, go);
      },
      int(AdsManager::AdsType::box_costume));
}

void LobbyBoxes::OnMenuChanged(int menu, bool costumeBoxAllowed) {
  constexpr int CostumeMenu = 2;
  LuckyBoxProcess* process = LuckyBoxProcess::Instance();
  if (menu == CostumeMenu) {
    StopHousingTimer();
    process->ReleaseGoltangAds(true);
    if (costumeBoxAllowed) StartCostumeTimer();
    return;
  }
  // The house box timer that the costume menu stopped is not started again here.
  process->ReleaseCostumeBox();
  StopCostumeTimer();
}

void LobbyBoxes::ReleaseAll() {
  for (const Ref<GameObject>& r : popupItemBoxList)
    if (Out(r.Get())) InstanceManager::Instance()->Return(r.Get());
  popupItemBoxList.clear();
  StopHousingTimer();
  StopCostumeTimer();
  if (AdsManager* ads = Services().ads.Get()) {
    ads->EndHousingAds();
    ads->EndCostumeAds();
  }
  if (LuckyBoxProcess::IsInstanceExists()) LuckyBoxProcess::Instance()->Release();
}

std::vector<GameObject*> LobbyBoxes::Boxes() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : popupItemBoxList)
    if (Out(r.Get())) out.push_back(r.Get());
  return out;
}

bool LobbyBoxes::TapAt(Vec3 world) {
  // Depth is dropped on both sides, so only the distance in the screen plane counts.
  world.z = 0;
  GameObject* best = nullptr;
  float bestDist = TapRadius;
  auto consider = [&](GameObject* box) {
    if (!Out(box) || !box->activeInHierarchy()) return;
    Vec3 p = box->transform()->position();
    p.z = 0;
    const float d = (p - world).Length();
    // With boxes 0.6 and 0.4 away the nearer one wins; at equal distance the one considered later
    // does, and a box exactly TapRadius away still counts.
    if (d <= bestDist) {
      bestDist = d;
      best = box;
    }
  };
  for (const Ref<GameObject>& r : popupItemBoxList) consider(r.Get());
  if (LuckyBoxProcess::IsInstanceExists()) {
    consider(LuckyBoxProcess::Instance()->GoltangBox());
    consider(LuckyBoxProcess::Instance()->CostumeBox());
  }
  if (!best) return false;
  if (auto* item = best->GetComponent<PopupItem>())
    item->OnTouch();
  else if (auto* ads = best->GetComponent<AdsBox>())
    ads->OnTouch();
  return true;
}

void LobbyBoxes::Update() {
  if (!Input::pointerPressed()) return;
  // Cleared on a new press before the early returns, so a press that a control, popup or ad takes
  // does not keep the previous press's answer.
  m_pressTakenByBox = false;
  // A press that a control took is not a touch on the world (the touch
  // areas over the characters aside); nor is one while a popup or an
  // advertisement covers the lobby.
  if (EventSystem* events = EventSystem::Instance())
    if (Component* pressed = events->pressedHandler())
      if (!lobby || !lobby->IsWorldTouchArea(pressed->gameObject())) return;
  if (UIPopupManager* popups = Services().popups.Get(); popups && popups->PopupCount() > 0) return;
  if (HouseAdOverlay::OpenCount() > 0) return;
  if (lobby && (lobby->StageListOpen() || lobby->Starting())) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec2 p = Input::pointerPosition();
  m_pressTakenByBox = TapAt(camera->ScreenToWorldPoint({p.x, p.y, 0}));
}
