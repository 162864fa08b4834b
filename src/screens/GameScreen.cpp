#include "screens/GameScreen.h"

#include <cmath>
#include <cstdio>

#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "resources/EffectManager.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIMainRoot.h"

namespace {
using ItemEffect = ItemEffectData::ItemEffect;

constexpr ItemEffect WidgetEffects[4] = {ItemEffect::power_up, ItemEffect::shield, ItemEffect::gold_up,
                                         ItemEffect::magnet};
constexpr Vec3 ShakeOrigin = {0, 0, -10};

// The item effect a pickup starts; none for the other object types.
ItemEffect EffectOf(ActorBase::ObjectType type) {
  switch (type) {
    case ActorBase::ObjectType::power_up: return ItemEffect::power_up;
    case ActorBase::ObjectType::shield: return ItemEffect::shield;
    case ActorBase::ObjectType::coin_up: return ItemEffect::gold_up;
    case ActorBase::ObjectType::magnet: return ItemEffect::magnet;
    default: return ItemEffect::none;
  }
}

Actor* RunPlayer() {
  BattleManager* bm = BattleManager::Instance();
  return bm->IsRunning() ? bm->Player() : nullptr;
}
}  // namespace

Task GameScreen::OnLoading() {
  co_await EndOfFrame{};
  UIMainRoot::Instance()->SetGameUICamera(true);
  EnsureItemWidgets();
  for (ItemEffectData* w : itemEffectData)
    if (w) {
      w->Release();
      w->gameObject()->SetActive(false);
    }
  ShowControls(true);
  m_playing = false;
  m_runStartFrame = Engine::Current() ? Engine::Current()->frame() : 0;
  BattleManager::Instance()->InitializeBattle([this] { StartGameProcess(); });
}

void GameScreen::StartGameProcess() { m_playing = true; }

void GameScreen::OnExit() {
  m_playing = false;
  m_finishTask.Stop();
  m_shakeTask.Stop();
}

int64_t GameScreen::RunFrames() const {
  return Engine::Current() ? int64_t(Engine::Current()->frame() - m_runStartFrame) : 0;
}

void GameScreen::Update() {
  // The keyboard takes the controls' path, so keys, taps and clicks act alike.
  if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) OnMoveAction(0);
  if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) OnMoveAction(2);
  if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Space)) OnMoveAction(1);
}

void GameScreen::ShowControls(bool on) {
  if (controlRoot) controlRoot->SetActive(on);
}

void GameScreen::OnMoveAction(int dir) {
  BattleManager* bm = BattleManager::Instance();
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
      if (!player->IsAvailableAttack()) return;
      player->SetDown(1);
      SoundManager::Instance()->Play("down");
      break;
    default: break;
  }
}

void GameScreen::OnTutorialMoveAction(int dir) {
  BattleManager* bm = BattleManager::Instance();
  Actor* player = RunPlayer();
  if (!bm->isTutorial() || !player) return;
  const int event = bm->TutorialEventType();
  const int wanted = event == 1 ? 2 : event == 2 ? 0 : (event == 3 || event == 4) ? 1 : -1;
  if (dir != wanted) return;
  if (dir == 1) {
    if (!player->IsAvailableAttack()) return;
    player->SetDown(1);
    SoundManager::Instance()->Play("down");
  } else {
    player->SetLane(dir == 2 ? +1 : -1);
    SoundManager::Instance()->Play("move");
  }
  SetTutorialEvent(-1);
  bm->EndTutorialEvent();
}

void GameScreen::SetTutorialEvent(int eventType) {
  BattleManager* bm = BattleManager::Instance();
  if (eventType >= 1 && eventType <= 4) {
    bm->SetMapSpeed(0);  // the world waits for the move asked for
    return;
  }
  if (eventType == 5) {
    if (Actor* player = RunPlayer()) player->SetMoveLock(false);
    return;
  }
  bm->SetMapSpeed(1);
}

void GameScreen::EnsureItemWidgets() {
  for (size_t i = 0; i < itemEffectData.size(); ++i) {
    if (itemEffectData[i]) continue;
    GameObject* obj = GameObject::Create("ItemEffect_" + std::to_string(i), gameObject());
    itemEffectData[i] = obj->AddComponent<ItemEffectData>();
    itemEffectData[i]->EffectType = WidgetEffects[i];
  }
}

ItemEffectData* GameScreen::Widget(ItemEffect effect) const {
  for (ItemEffectData* w : itemEffectData)
    if (w && w->EffectType == effect) return w;
  return nullptr;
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
    widget->Set([this](ItemEffect e, bool forceQuit) { OnEndItemEffect(e, forceQuit); });
  };
  switch (effect) {
    case ItemEffect::power_up:
      start();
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
    default: break;
  }
}

void GameScreen::OnEndItemEffect(ItemEffect effect, bool forceQuit) {
  ItemEffectData* widget = Widget(effect);
  if (widget) {
    widget->Release();
    widget->gameObject()->SetActive(false);
  }
  Actor* player = RunPlayer();
  if (!player) return;
  switch (effect) {
    case ItemEffect::power_up:
      player->SetAnimatorFlag("isInvincible", false);
      m_finishTask.Stop();
      m_finishTask = StartTask(coPowerUpFinish(false));
      BattleManager::Instance()->SetEndOfPowerDash(false, false);
      break;
    case ItemEffect::shield: player->SetShield(false, forceQuit); break;
    case ItemEffect::gold_up:
      player->SetGoldUp(false);
      BattleManager::Instance()->CheckAllCoinObject();
      break;
    case ItemEffect::magnet: player->SetMagnet(false); break;
    default: break;
  }
}

// Frame by frame after a power dash (forceQuit: only the first step):
//   lock the player; time scale 0.1 for 1 s of real time
//   map speed 0.1, time scale 1; 0.2 s later the dash effect, 0.17 s later
//   unlock, a short hit stop, obstacles cleared, map speed 1
Task GameScreen::coPowerUpFinish(bool forceQuit) {
  BattleManager* bm = BattleManager::Instance();
  if (Actor* player = RunPlayer()) player->SetMoveLock(true);
  if (forceQuit) {
    bm->SetMapSpeed(1);
    co_return;
  }
  SoundManager::Instance()->Stop("gem_item_powerup_01");
  Time::SetTimeScale(0.1f);
  co_await WaitRealSeconds{1.0f};
  bm->SetMapSpeed(0.1f);
  Time::SetTimeScale(1);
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
  EffectManager::Instance()->PlayEffect("Effect/screen_effect_01", Vec3{0, 0, 0});
  if (player->State() != Actor::ActionState::victory) player->SetState(Actor::ActionState::idle);
  bm->DestroyAllObtascle();
  bm->SetMapSpeed(1);
}

void GameScreen::ForceQuitEffect() {
  for (ItemEffectData* w : itemEffectData)
    if (w) {
      w->Release();
      w->gameObject()->SetActive(false);
    }
  if (Actor* player = RunPlayer()) player->SetAnimatorFlag("isInvincible", false);
  m_finishTask.Stop();
  m_finishTask = StartTask(coPowerUpFinish(true));
  BattleManager::Instance()->SetEndOfPowerDash(false, true);
  SoundManager::Instance()->Stop("gem_item_powerup_01");
}

void GameScreen::CameraShake(float timeScale) {
  m_shakeTask.Stop();
  m_shakeTask = StartTask(coShake(timeScale));
}

Task GameScreen::coShake(float timeScale) {
  Camera* cam = Camera::main();
  if (!cam) co_return;
  Ref<GameObject> camObj = cam->gameObject();
  Time::SetTimeScale(timeScale);
  const float start = Time::unscaledTime();
  for (;;) {
    float t = Time::unscaledTime() - start;
    GameObject* obj = camObj.Get();
    if (!obj) co_return;
    if (t >= ShakeDuration) break;
    // Fades out over the shake: full at the start, none at the end.
    float amount = (1 - t / ShakeDuration) * std::sin(Time::time() * ShakeFrequency) * ShakeAmplitude;
    obj->transform()->SetLocalPosition({ShakeOrigin.x + amount, ShakeOrigin.y, ShakeOrigin.z});
    co_await NextFrame{};
  }
  if (GameObject* obj = camObj.Get()) obj->transform()->SetLocalPosition(ShakeOrigin);
  if (Time::timeScale() == timeScale) Time::SetTimeScale(1);
}

void GameScreen::PopupBattleResult(const BattleResultData& data, bool isClearStage) {
  BattleManager* bm = BattleManager::Instance();
  m_playing = false;
  ShowControls(false);
  Log::Info("run end: stage ", bm->CurrentStageIndex(), ' ', isClearStage ? "cleared" : "dead", " distance ",
            data.Distance, " score ", data.TotalScore, " coins ", bm->StageGoldValue(), " boxes ", bm->StageBoxCount(),
            " perfect ", bm->PerfectCount(), " revives ", bm->RevivesUsed(), " frames ", RunFrames());
  // The result popup (score, payout, double reward) arrives with the
  // popups; until then the run is left on the next frame, outside the run
  // controller's own step that reported the result.
  StartTask([](GameScreen* self) -> Task {
    co_await NextFrame{};
    self->ExitBattleResult(false);
  }(this));
}

void GameScreen::ExitBattleResult(bool) {
  Time::SetTimeScale(1);
  BattleManager::Instance()->TermiateBattle();
  if (LaunchOptions::Get().stage != 0) {
    // A run asked for on the command line ends the game with it.
    if (Engine* e = Engine::Current()) e->RequestQuit();
    return;
  }
  SoundManager::Instance()->StopBGM();
  ScreenManager::Instance()->Set(ScreenState::Lobby);
}
