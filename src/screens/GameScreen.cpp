#include "screens/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "account/AccountManager.h"
#include "core/LaunchOptions.h"
#include "data/LocalString.h"
#include "data/game_parameterRow.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/TimeHolds.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "resources/EffectManager.h"
#include "resources/InstanceManager.h"
#include "resources/Setting.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "run/MapController.h"
#include "run/PlayerMovement.h"
#include "run/RunView.h"
#include "run/StageArt.h"
#include "run/StageClearEvent.h"
#include "screens/Popup_BattleResult.h"
#include "screens/Popup_InGameTalkBox.h"
#include "screens/Popup_ReplayBattle.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/Accessibility.h"
#include "ui/GlobalUtils.h"
#include "ui/ScreenManager.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopupManager.h"

namespace {
using ItemEffect = ItemEffectData::ItemEffect;

constexpr ItemEffect WidgetEffects[4] = {ItemEffect::power_up, ItemEffect::shield, ItemEffect::gold_up,
                                         ItemEffect::magnet};
// Where the camera rests on other screens.
constexpr Vec3 DesignCameraPosition = {0, 0, -10};
// The pause box's one word, read at a glance on a phone.
constexpr int PauseFontSize = 84;

// The item effect a pickup starts; none for the other object types.
ItemEffect EffectOf(ActorBase::ObjectType type) {
  switch (type) {
    case ActorBase::ObjectType::power_up:
      return ItemEffect::power_up;
    case ActorBase::ObjectType::shield:
      return ItemEffect::shield;
    // The pickup and its effect have different names here: coin_up starts gold_up.
    case ActorBase::ObjectType::coin_up:
      return ItemEffect::gold_up;
    case ActorBase::ObjectType::magnet:
      return ItemEffect::magnet;
    default:
      return ItemEffect::none;
  }
}

// Null when no run is going. Tasks ask again after each wait instead of keeping the pointer,
// because the run may have ended meanwhile.
Actor* RunPlayer() {
  BattleManager* bm = BattleManager::Instance();
  return bm->IsRunning() ? bm->Player() : nullptr;
}

void SetActive(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

// Without a parameter row the maximum is 0, which UpdateFeverGauge shows as an empty gauge instead
// of dividing by it.
int FeverMax() {
  const game_parameterRow* p = GlobalUtils::Instance()->GameParameter();
  return p ? p->fever_max : 0;
}
}  // namespace

std::string GameScreen::DistanceText(float distance) {
  // Halves to even, as the HUD has always shown it (2.5 m reads "2m").
  return std::to_string(int(std::nearbyint(distance))) + "m";
}

std::string GameScreen::ScoreText(int score) { return "<color=#008AFF>Score</color> " + std::to_string(score); }

// Control asked for by a tutorial event: 0 is left, 1 is down and 2 is right, the same numbers
// that OnMoveAction takes and that index controlImage. Any other event gives -1, no control.
int GameScreen::TutorialControl(int eventType) {
  switch (eventType) {
    case 1:
      return 2;
    case 2:
      return 0;
    case 3:
    case 4:
      return 1;
    default:
      return -1;
  }
}

Task GameScreen::OnLoading() {
  co_await EndOfFrame{};
  FitCamera();
  UIMainRoot::Instance()->SetGameUICamera(true);
  EnsureItemWidgets();
  for (ItemEffectData* w : itemEffectData) ReleaseWidget(w);
  SetActive(goFeverGauge, false);
  SetActive(feverEffect, false);
  SetActive(goDashTint, false);
  SetActive(labelMsg ? labelMsg->gameObject() : nullptr, false);
  ShowControls(true);
  TintControls(-2);
  m_playing = m_paused = m_leaving = m_isClearStage = false;
  prevFeverPoint = 0;
  m_runStartFrame = Engine::Current() ? Engine::Current()->frame() : 0;
  BattleManager* bm = BattleManager::Instance();
  bm->InitializeBattle([this] { StartGameProcess(); });
  // Behind the loading overlay: art first drawn mid-run would cost that frame its rasterisation.
  if (MapController* map = bm->GetMapController()) map->StackLayers();
  StageArt::Prepare(bm->CurrentStageIndex());
  SoundManager::Instance()->PreloadBGM(RunMusic);
  SetActive(pauseButtonObj, !bm->isTutorial());
  RefreshDistance();
  RefreshTop();
  m_countdownTask.Stop();
  m_countdownTask = StartTask(coCountdown());
}

// 0.1 s the run music, 0.6 s READY, 2.6 s GO!!! (scaled time, so a pause
// holds the countdown too).
Task GameScreen::coCountdown() {
  co_await WaitSeconds{0.1f};
  SoundManager::Instance()->Play(RunMusic);
  co_await WaitSeconds{0.5f};
  ShowStartMsg(0, ReadyText);
  co_await WaitSeconds{2.0f};
  ShowStartMsg(1, GoText);
}

void GameScreen::ShowStartMsg(int type, const std::string& msg) {
  if (!labelMsg) return;
  // Off and on again: the label's appear animation starts over.
  labelMsg->gameObject()->SetActive(false);
  labelMsg->gameObject()->SetActive(true);
  labelMsg->SetText(msg);
  // Only the GO message hides itself. READY stays up until GO replaces it, and GO goes 0.8 s
  // later, about 3.4 s after the countdown began.
  if (type == 1) {
    msgTask.Stop();
    msgTask = StartTask(coHideMsg());
  }
}

Task GameScreen::coHideMsg() {
  co_await WaitSeconds{0.8f};
  SetActive(labelMsg ? labelMsg->gameObject() : nullptr, false);
}

void GameScreen::StartGameProcess() {
  m_playing = true;
  SetActive(goFeverGauge, true);
  UpdateFeverGauge();
}

void GameScreen::OnExit() {
  m_playing = false;
  m_paused = false;
  m_finishTask.Stop();
  m_shakeTask.Stop();
  ReleaseTimeHolds();
  m_countdownTask.Stop();
  m_clearTask.Stop();
  msgTask.Stop();
  if (GameObject* obj = clearEventObj.Get()) InstanceManager::Instance()->Return(obj);
  clearEventObj = {};
  if (Camera* cam = Camera::main()) {
    cam->orthographicSize = Camera::DesignSize;
    cam->gameObject()->transform()->SetLocalPosition(DesignCameraPosition);
  }
  m_cameraPixels = {0, 0};
}

// Once on loading and again after the window changes size; a shake in
// progress keeps its own position until it ends at the new rest.
void GameScreen::FitCamera() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vec2 pixels = {float(cam->pixelWidth()), float(cam->pixelHeight())};
  if (pixels == m_cameraPixels) return;
  m_cameraPixels = pixels;
  const RunView::CameraFit fit = RunView::CameraFor(cam->pixelWidth(), cam->pixelHeight());
  cam->orthographicSize = fit.orthographicSize;
  m_cameraRest = fit.position;
  if (!m_shakeTask.IsRunning()) cam->gameObject()->transform()->SetLocalPosition(m_cameraRest);
}

// Frames since OnLoading, written to the run-end log; 0 without an engine.
int64_t GameScreen::RunFrames() const {
  return Engine::Current() ? int64_t(Engine::Current()->frame() - m_runStartFrame) : 0;
}

void GameScreen::Update() {
  FitCamera();
  // Focus lost or the controller unplugged: the player is not holding the run.
  if (Input::pauseRequested()) Pause();
  // The keyboard takes the controls' path, so keys, taps and clicks act alike.
  if (!m_paused) {
    // While the run is in play the arrows and Space are the controls, not
    // the menus' focus keys (the revive offer of a dying run is a menu).
    const BattleManager* bm = BattleManager::Instance();
    if (m_playing && !(bm && bm->IsDieProcess()))
      if (FocusNavigation* focus = FocusNavigation::Instance()) focus->KeysTakenByGame();
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) OnMoveAction(0);
    if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) OnMoveAction(2);
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Space)) OnMoveAction(1);
  }
  UpdateFeverGauge();
  // The rings move in 48 steps: each new fill is a new picture for the
  // software renderer, and a finer step is not visible at their size.
  for (size_t i = 0; i < itemEffectData.size() && i < itemEffectFill.size(); ++i)
    if (itemEffectData[i] && itemEffectFill[i] && itemEffectData[i]->IsOn()) {
      const float fill = std::ceil((1 - itemEffectData[i]->RemainValue()) * 48) / 48;
      if (itemEffectFill[i]->fillAmount != fill) itemEffectFill[i]->fillAmount = fill;
    }
}

void GameScreen::UpdateFeverGauge() {
  if (!feverSlider) return;
  BattleManager* bm = BattleManager::Instance();
  ItemEffectData* power = Widget(ItemEffect::power_up);
  // While the power-up runs, the points do not drive the gauge. In fever time it drains with the
  // effect, and the stored points go to 0 so that it fills from empty afterwards; otherwise it
  // holds still.
  if (power && power->IsOn()) {
    if (bm->IsFeverTime()) {
      feverSlider->fillAmount = 1 - power->RemainValue();
      prevFeverPoint = 0;
    }
    return;
  }
  // The floor keeps a rising gauge a few points short until the value rises again.
  const float t = std::min(1.0f, Time::deltaTime() * 10);
  // With 50 points and t = 0.16, a shown 0 moves to 8, while 44 stays put because 44.96 is floored
  // again.
  prevFeverPoint = int(std::floor(float(prevFeverPoint) + (float(bm->FeverPoint()) - float(prevFeverPoint)) * t));
  const int feverMax = FeverMax();
  feverSlider->fillAmount = feverMax > 0 ? std::clamp(float(prevFeverPoint) / float(feverMax), 0.0f, 1.0f) : 0;
}

void GameScreen::RefreshDistance() {
  BattleManager* bm = BattleManager::Instance();
  SetText(labelDistance, DistanceText(bm->CurrentDistance()));
  SetText(labelScore, ScoreText(bm->StageScore()));
}

void GameScreen::RefreshTop() {
  BattleManager* bm = BattleManager::Instance();
  SetText(labelGold, std::to_string(bm->StageGoldValue()));
  SetText(labelBox, std::to_string(bm->StageBoxCount()));
}

void GameScreen::ShowControls(bool on) { SetActive(controlRoot, on); }

// highlighted: the lit control during a prompt (all dimmed for -1 with the
// background shown); -2 restores every control and hides the background.
void GameScreen::TintControls(int highlighted) {
  const bool prompt = highlighted != -2;
  SetActive(controlBGImage ? controlBGImage->gameObject() : nullptr, prompt);
  // For tutorial event 1 the highlighted index is 2, so image 2 keeps full alpha and the others
  // drop to 0.5.
  for (size_t i = 0; i < controlImage.size(); ++i)
    if (Image* img = controlImage[i]) img->color = {1, 1, 1, !prompt || int(i) == highlighted ? 1.0f : 0.5f};
}

void GameScreen::OnMoveAction(int dir) {
  BattleManager* bm = BattleManager::Instance();
  if (m_paused) return;
  // A forced tutorial step is handled first and skips the move lock test below, since the prompt
  // itself decides which move is accepted.
  if (bm->isTutorialForce()) {
    OnTutorialMoveAction(dir);
    return;
  }
  Actor* player = RunPlayer();
  if (!player || player->IsMoveLock() || player->IsDead()) return;
  switch (dir) {
    case 0:
      player->SetLane(-1);
      SoundManager::Instance()->Play("move");
      break;
    case 2:
      player->SetLane(+1);
      SoundManager::Instance()->Play("move");
      break;
    case 1:
      // Returns before the sound, so a refused attack is silent.
      if (!player->IsAvailableAttack()) return;
      player->SetDown(1);
      SoundManager::Instance()->Play("down");
      break;
    default:
      break;
  }
}

void GameScreen::OnTutorialMoveAction(int dir) {
  BattleManager* bm = BattleManager::Instance();
  Actor* player = RunPlayer();
  if (!bm->isTutorial() || !player || m_paused) return;
  // TutorialControl gives -1 when no move is awaited; the dir < 0 test keeps a negative direction
  // from matching it.
  if (dir < 0 || dir != TutorialControl(bm->TutorialEventType())) return;
  if (dir == 1) {
    // A refused attack returns early and leaves the prompt and the stopped map in place, so the
    // player can try again.
    if (!player->IsAvailableAttack()) return;
    player->SetDown(1);
    SoundManager::Instance()->Play("down");
  } else {
    player->SetLane(dir == 2 ? +1 : -1);
    SoundManager::Instance()->Play("move");
  }
  // Any value outside 1 to 5 ends the prompt: the map moves again, the controls are restored and
  // the talk box closes. The manager is told after that.
  SetTutorialEvent(-1);
  bm->EndTutorialEvent();
}

// Events 1 to 4 stop the map and light one control, event 5 gives the player free movement, and
// other values return to normal play.
void GameScreen::SetTutorialEvent(int eventType) {
  BattleManager* bm = BattleManager::Instance();
  if (eventType >= 1 && eventType <= 4) {
    bm->SetMapSpeed(0);  // the world waits for the move asked for
    TintControls(TutorialControl(eventType));
    // Literal names, so the analytics keys can be found in the code.
    static constexpr const char* events[] = {"tutorial_01", "tutorial_02", "tutorial_03", "tutorial_04"};
    // The range test above keeps the index within 0 to 3.
    AnalyticsManager::Instance()->Log(events[eventType - 1]);
    return;
  }
  if (eventType == 5) {
    if (Actor* player = RunPlayer()) player->SetMoveLock(false);
    AnalyticsManager::Instance()->Log("tutorial_05");
    return;
  }
  bm->SetMapSpeed(1);
  TintControls(-2);
  UIPopupManager* popups = UIPopupManager::Instance();
  if (popups->IsShow(PopupType::InGameTalkBox)) popups->HidePopup(PopupType::InGameTalkBox, false);
}

void GameScreen::ShowInGameTalkBox(int eventType) {
  if (auto* talk = UIPopupManager::Instance()->ShowPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox))
    talk->SetInGameTutorial(eventType);
}

bool GameScreen::IsTalkBoxShown() const { return UIPopupManager::Instance()->IsShow(PopupType::InGameTalkBox); }

// Returns false when the popup cannot be shown. The reply is not called in that case, so the
// caller has to go on without an answer.
bool GameScreen::ShowReviveOffer(std::function<void(int reply)> reply) {
  auto* offer = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle);
  if (!offer) return false;
  offer->Set(std::move(reply));
  return true;
}

void GameScreen::Pause() {
  if (m_paused || m_leaving || !m_playing) return;
  m_paused = true;
  Input::PauseRequestAnswered();
  m_pauseHold.Take(TimeHold::Pause, 0);
  Ref<GameScreen> self = this;
  MsgBoxInfo info;
  info.buttonType = MsgBoxButtonType::YesNo;
  info.m_msg = "PAUSE";
  info.m_btn1 = "EXIT";
  info.m_btn2 = "PLAY";
  info.m_event1 = [self] {
    if (GameScreen* s = self.Get()) {
      s->m_paused = false;
      s->ExitBattleResult(false);
    }
  };
  info.m_event2 = [self] {
    if (GameScreen* s = self.Get()) {
      s->m_paused = false;
      s->m_pauseHold.Release();
    }
  };
  info.m_useCloseBtn = false;
  // Going on is the answer to invite; leaving the run is the plain one.
  info.m_buttonStyle = MsgBoxButtonStyle::InviteNo;
  info.m_msgFontSize = PauseFontSize;
  UIPopupManager::Instance()->ShowMsgBox(std::move(info));
}

void GameScreen::OnAndroidEscape() { Pause(); }

void GameScreen::EnsureItemWidgets() {
  itemEffectData.resize(4, nullptr);
  for (size_t i = 0; i < itemEffectData.size(); ++i) {
    if (itemEffectData[i]) continue;
    GameObject* obj = GameObject::Create("ItemEffect_" + std::to_string(i), gameObject());
    itemEffectData[i] = obj->AddComponent<ItemEffectData>();
    itemEffectData[i]->EffectType = WidgetEffects[i];
  }
  if (m_timerSlots.empty())
    for (ItemEffectData* w : itemEffectData)
      if (auto* rect = w->gameObject()->GetComponent<RectTransform>()) m_timerSlots.push_back(rect->anchoredPosition());
}

// The timers that are on take the template's slots in order, so one timer
// alone sits in the first slot instead of leaving gaps before it.
void GameScreen::PackItemWidgets() {
  size_t slot = 0;
  for (ItemEffectData* w : itemEffectData) {
    if (!w || !w->gameObject()->activeSelf()) continue;
    auto* rect = w->gameObject()->GetComponent<RectTransform>();
    if (rect && slot < m_timerSlots.size()) rect->SetAnchoredPosition(m_timerSlots[slot]);
    ++slot;
  }
}

ItemEffectData* GameScreen::Widget(ItemEffect effect) const {
  for (ItemEffectData* w : itemEffectData)
    if (w && w->EffectType == effect) return w;
  return nullptr;
}

void GameScreen::ReleaseWidget(ItemEffectData* widget) {
  if (!widget) return;
  widget->Release();
  widget->gameObject()->SetActive(false);
  PackItemWidgets();
}

void GameScreen::SetItemEffect(ActorBase::ObjectType type, bool isOn, bool invincible) {
  const ItemEffect effect = EffectOf(type);
  if (effect == ItemEffect::none) return;
  if (!isOn) {
    OnEndItemEffect(effect, invincible);
    return;
  }
  Actor* player = RunPlayer();
  ItemEffectData* widget = Widget(effect);
  if (!player || !widget) return;
  auto start = [this, widget] {
    widget->gameObject()->SetActive(true);
    PackItemWidgets();
    widget->Set([this](ItemEffect e, bool forceQuit) { OnEndItemEffect(e, forceQuit); });
  };
  switch (effect) {
    case ItemEffect::power_up:
      start();
      SetActive(goDashTint, true);
      player->SetState(Actor::ActionState::invincible);
      BattleManager::Instance()->SetMapSpeed(BattleManager::PowerUpScale);
      SoundManager::Instance()->Play("gem_item_powerup_01");
      break;
    case ItemEffect::shield:
      player->SetShield(true, false);
      start();
      break;
    case ItemEffect::gold_up:
      player->SetGoldUp(true);
      start();
      BattleManager::Instance()->CheckAllCoinObject();
      break;
    case ItemEffect::magnet:
      player->SetMagnet(true);
      start();
      break;
    default:
      break;
  }
}

void GameScreen::SetFeverEffect(bool on) { SetActive(feverEffect, on); }

void GameScreen::OnEndItemEffect(ItemEffect effect, bool forceQuit) {
  ReleaseWidget(Widget(effect));
  Actor* player = RunPlayer();
  if (!player) return;
  switch (effect) {
    case ItemEffect::power_up:
      player->SetAnimatorFlag("isInvincible", false);
      m_finishTask.Stop();
      m_finishTask = StartTask(coPowerUpFinish(false));
      BattleManager::Instance()->SetEndOfPowerDash(false, false);
      SetActive(feverEffect, false);
      SetActive(goDashTint, false);
      break;
    case ItemEffect::shield:
      player->SetShield(false, forceQuit);
      break;
    case ItemEffect::gold_up:
      player->SetGoldUp(false);
      BattleManager::Instance()->CheckAllCoinObject();
      break;
    case ItemEffect::magnet:
      player->SetMagnet(false);
      break;
    default:
      break;
  }
}

// Frame by frame after a power dash (forceQuit: only the first step):
//   lock the player; the slow-motion hold (0.1) for 1 s of real time
//   map speed 0.1, hold released; 0.2 s later the dash effect, 0.17 s later
//   unlock, a short hit stop, obstacles cleared, map speed 1
Task GameScreen::coPowerUpFinish(bool forceQuit) {
  BattleManager* bm = BattleManager::Instance();
  if (Actor* player = RunPlayer()) player->SetMoveLock(true);
  if (forceQuit) {
    bm->SetMapSpeed(1);
    co_return;
  }
  SoundManager::Instance()->Stop("gem_item_powerup_01");
  TimeHolds::Scoped slow(TimeHold::SlowMotion, 0.1f);
  co_await WaitRealSeconds{1.0f};
  bm->SetMapSpeed(0.1f);
  slow.Release();
  co_await WaitSeconds{0.2f};
  if (Actor* player = RunPlayer()) {
    GameObject* dash = EffectManager::Instance()->PlayEffect("Effect/Dash1", player->gameObject());
    if (dash) dash->transform()->SetLocalPosition({0, -0.3f, 0});
  }
  SoundManager::Instance()->Play("gem_item_powerupend");
  co_await WaitSeconds{0.17f};
  Actor* player = RunPlayer();
  if (!player) co_return;
  player->SetMoveLock(false);
  bm->StopTime(0.05f);
  PlayScreenEffect("Effect/screen_effect_01");
  if (player->State() != Actor::ActionState::victory) player->SetState(Actor::ActionState::idle);
  bm->DestroyAllObtascle();
  bm->SetMapSpeed(1);
}

void GameScreen::ForceQuitEffect() {
  for (ItemEffectData* w : itemEffectData) ReleaseWidget(w);
  if (Actor* player = RunPlayer()) player->SetAnimatorFlag("isInvincible", false);
  m_finishTask.Stop();
  m_finishTask = StartTask(coPowerUpFinish(true));
  BattleManager::Instance()->SetEndOfPowerDash(false, true);
  SetActive(feverEffect, false);
  SetActive(goDashTint, false);
  SoundManager::Instance()->Stop("gem_item_powerup_01");
}

void GameScreen::CameraShake(float timeScale) {
  m_shakeTask.Stop();
  m_shakeTask = StartTask(coShake(timeScale));
}

void GameScreen::ScreenFlash() { PlayScreenEffect(CrashFlashEffect); }

void GameScreen::ScreenFade() { PlayScreenEffect(CrashFadeEffect, true); }

// Full-screen effects are drawn at the design view's size (7.2 x 12.8); the
// run's camera shows more, so they are centred where it rests between shakes
// and scaled to cover its whole view.
void GameScreen::PlayScreenEffect(const char* effect, bool calm) {
  // The full-screen effects are flashes, left out with reduced motion; a
  // calm one is what that setting shows instead.
  if (!calm && Accessibility::ReducedMotion()) return;
  GameObject* e = EffectManager::Instance()->PlayEffect(effect, Vec3{m_cameraRest.x, m_cameraRest.y, 0});
  Camera* cam = Camera::main();
  if (!e || !cam) return;
  const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
  const float k = std::max(halfH, halfW * Camera::DesignAspect) / Camera::DesignSize;
  e->transform()->SetLocalScale({k, k, 1});
}

Task GameScreen::coShake(float timeScale) {
  Camera* cam = Camera::main();
  if (!cam) co_return;
  Ref<GameObject> camObj = cam->gameObject();
  // Released when the shake ends or is stopped by the next one.
  TimeHolds::Scoped hold(TimeHold::Shake, timeScale);
  const float start = Time::unscaledTime();
  for (;;) {
    float t = Time::unscaledTime() - start;
    GameObject* obj = camObj.Get();
    if (!obj) co_return;
    if (t >= ShakeDuration) break;
    // The template's curve shapes the amplitude; without one it fades out.
    const float u = t / ShakeDuration;
    const float envelope = shakeCurve.empty() ? 1 - u : shakeCurve.Evaluate(u);
    float amount = envelope * std::sin(Time::time() * ShakeFrequency) * ShakeAmplitude;
    obj->transform()->SetLocalPosition({m_cameraRest.x + amount, m_cameraRest.y, m_cameraRest.z});
    co_await NextFrame{};
  }
  if (GameObject* obj = camObj.Get()) obj->transform()->SetLocalPosition(m_cameraRest);
}

void GameScreen::PopupBattleResult(const BattleResultData& data, bool isClearStage) {
  BattleManager* bm = BattleManager::Instance();
  m_playing = false;
  m_isClearStage = isClearStage;
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (bm->isTutorial()) {
    // The first finished run makes the player's account.
    if (AccountManager* account = AccountManager::Instance()) account->Initialize();
    analytics->Log(isClearStage ? "tutorial_07" : "tutorial_06");
  } else {
    analytics->Log(isClearStage ? "stage_clear" : "stage_fail", "id", bm->CurrentStageIndex());
  }
  ShowControls(false);
  Log::Info("run end: stage ", bm->CurrentStageIndex(), ' ', isClearStage ? "cleared" : "dead", " distance ",
            data.Distance, " score ", data.TotalScore, " coins ", bm->StageGoldValue(), " boxes ", bm->StageBoxCount(),
            " perfect ", bm->PerfectCount(), " revives ", bm->RevivesUsed(), " frames ", RunFrames());
  auto* popup =
      UIPopupManager::Instance()->ShowPopup<Popup_BattleResult>(PopupType::BattleResult, gameObject(), true, false);
  if (!popup) {
    // No result to show: the run is left on the next frame, outside the
    // run controller's own step that reported the result.
    StartTask([](GameScreen* self, bool clear) -> Task {
      co_await NextFrame{};
      self->ExitBattleResult(clear);
    }(this, isClearStage));
    return;
  }
  Ref<GameScreen> self = this;
  popup->exitBattleResult = [self](bool isEvent) {
    if (GameScreen* s = self.Get()) s->ExitBattleResult(isEvent);
  };
  popup->Set(data, isClearStage, BattleResultRun{bm->CurrentStageIndex(), bm->StageBoxList(), bm->PerfectCount()});
}

void GameScreen::ExitBattleResult(bool isEvent) {
  ReleaseTimeHolds();
  if (isEvent) {
    m_clearTask.Stop();
    m_clearTask = StartTask(coClearEvent());
    return;
  }
  LeaveRun();
}

// The cleared stage's flourish: the vacuum sweeps the player up, 3 s, then
// (once per installation, after the review stage) the review question.
Task GameScreen::coClearEvent() {
  ShowControls(false);
  SoundManager::Instance()->Play("gem_Complete_event_02");
  if (GameObject* obj = InstanceManager::Instance()->GetFromResources(ClearEventTemplate)) {
    clearEventObj = obj;
    obj->transform()->SetLocalPosition({0, 5, 0});
    if (auto* ev = obj->GetComponent<StageClearEvent>())
      ev->Play([] {
        // Runs 1.3 s into the 3 s wait. The remaining 1.7 s at ClearUpRate 0.2 bring the path's
        // progress to about 0.34 before the screen moves on.
        if (Actor* player = RunPlayer()) {
          player->SetState(Actor::ActionState::clear_up);
          if (PlayerMovement* move = player->Movement()) move->SetClearEventPosition();
        }
      });
  }
  co_await WaitSeconds{ClearEventSeconds};
  BattleManager* bm = BattleManager::Instance();
  if (Prefs::GetInt(ReviewPref, 0) == 0 && m_isClearStage && bm->IsReviewStage()) {
    // Stored before the question is shown, so it counts as asked even if the game is closed
    // without an answer.
    Prefs::SetInt(ReviewPref, 1);
    Ref<GameScreen> self = this;
    UIPopupManager::Instance()->ShowMsgBox(
        "", LocalString::Get("request_review"),
        [self] {
          Device::OpenURL(Setting::instance().ReviewUrl);
          if (GameScreen* s = self.Get()) s->ExitBattleResult(false);
        },
        [self] {
          if (GameScreen* s = self.Get()) s->ExitBattleResult(false);
        },
        false);
    // Leaving now waits for the answer, and either button continues with ExitBattleResult(false).
    co_return;
  }
  ExitBattleResult(false);
}

void GameScreen::LeaveRun() {
  if (m_leaving) return;
  m_leaving = true;
  BattleManager* bm = BattleManager::Instance();
  const bool cleared = m_isClearStage;
  const bool ending = cleared && bm->IsEndingStage();
  const bool tutorial = bm->isTutorial();
  // Right after the review question no interstitial follows at once: the
  // review stage counts towards the next one as a stage not cleared.
  const bool clearForAds = cleared && !bm->IsReviewStage();
  if (GameObject* obj = clearEventObj.Get()) InstanceManager::Instance()->Return(obj);
  clearEventObj = {};
  bm->TermiateBattle();
  if (LaunchOptions::Get().stage != 0) {
    // A run asked for on the command line ends the game with it.
    if (Engine* e = Engine::Current()) e->RequestQuit();
    return;
  }
  if (ending) {
    ScreenManager::Instance()->Set(ScreenState::Ending);
    return;
  }
  SoundManager::Instance()->StopBGM();
  ScreenManager::Instance()->Set(ScreenState::Lobby);
  if (!tutorial) AdsManager::Instance()->RunLobbyAds(clearForAds);
}

void GameScreen::RetryGameResult() {
  ReleaseTimeHolds();
  m_leaving = true;
  BattleManager::Instance()->TermiateBattle();
  ScreenManager::Instance()->Set(ScreenState::Game);
}

void GameScreen::onBack() {
  ReleaseTimeHolds();
  m_leaving = true;
  ScreenManager::Instance()->Set(ScreenState::Lobby);
}

// The holds this screen takes: its own, and those of its effects' tasks,
// which may still run (the finish sequence goes on without its slow motion).
void GameScreen::ReleaseTimeHolds() {
  m_pauseHold.Release();
  TimeHolds::Release(TimeHold::SlowMotion);
  TimeHolds::Release(TimeHold::Shake);
}

namespace {
const TemplateTypeRegistrar<GameScreen, ScreenBase> registrar("GameScreen", [](auto& type) {
  type.Field("labelGold", &GameScreen::labelGold)
      .Field("labelBox", &GameScreen::labelBox)
      .Field("labelScore", &GameScreen::labelScore)
      .Field("labelDistance", &GameScreen::labelDistance)
      .Field("labelMsg", &GameScreen::labelMsg)
      .Field("itemEffectData", &GameScreen::itemEffectData)
      .Field("itemEffectFill", &GameScreen::itemEffectFill)
      .Field("goFeverGauge", &GameScreen::goFeverGauge)
      .Field("feverSlider", &GameScreen::feverSlider)
      .Field("feverEffect", &GameScreen::feverEffect)
      .Field("goDashTint", &GameScreen::goDashTint)
      .Field("controlRoot", &GameScreen::controlRoot)
      .Field("controlImage", &GameScreen::controlImage)
      .Field("controlBGImage", &GameScreen::controlBGImage)
      .Field("pauseButtonObj", &GameScreen::pauseButtonObj)
      .Field("shakeCurve", &GameScreen::shakeCurve)
      .Handler("OnMoveAction", &GameScreen::OnMoveAction)
      .Handler("OnTutorialMoveAction", &GameScreen::OnTutorialMoveAction)
      .Handler("Pause", &GameScreen::Pause)
      .Handler("RetryGameResult", &GameScreen::RetryGameResult)
      .Handler("onBack", &GameScreen::onBack);
});
}  // namespace
