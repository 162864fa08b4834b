#include "tools/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "run/EnemyActor.h"
#include "screens/Popup_BattleResult.h"
#include "services/HouseAdOverlay.h"
#include "tools/AutoMsgBoxAnswer.h"
#include "ui/UIPopupManager.h"

namespace {
using Kind = ActorBase::ObjectType;

constexpr float LaneX[3] = {-2.2f, 0, 2.2f};
constexpr float PlayerHalfWidth = 0.1f, PlayerHalfHeight = 0.3f;  // the player's body box
constexpr float LaneMargin = 0.15f;                               // a box this close to a lane's body still touches it
constexpr float Lookahead = 0.7f;                                 // seconds: threats further away are not dodged yet
constexpr float MoveTime = 0.12f;  // seconds a lane change needs to be safe (path + a frame or two)
// An attack breaks what its area (reaching well below the player) meets at
// the next physics step; the break is perfect within 1.3 of the player,
// who has by then begun to dip. Strike just before that range.
constexpr float StrikeGap = 1.2f;        // lane height minus the object's height, at the key
constexpr float AttackLead = 1.0f / 60;  // the key acts a frame later
constexpr float StrikeReach = 0.45f;     // seconds a breakable needs to be away to be struck after a move
constexpr float BreakWorth = 2;          // score and fever of a break, against a coin's 1
constexpr float Never = std::numeric_limits<float>::infinity();

bool IsBlocking(int kind) { return kind == int(Kind::obtascle_static); }
bool IsBreakable(int kind) { return kind == int(Kind::obtascle_broken) || kind == int(Kind::event_1); }
bool IsGoods(int kind) { return kind < 10; }
float Worth(int kind) {
  if (kind == int(Kind::power_up) || kind == int(Kind::shield) || kind == int(Kind::magnet) ||
      kind == int(Kind::coin_up))
    return 6;
  if (kind == int(Kind::box) || (kind >= int(Kind::gem_1) && kind <= int(Kind::gem_3))) return 3;
  return 1;  // coins
}

constexpr int PromptDelayFrames = 30;  // a person's half second to read and reach

GameObject* ChildAt(GameObject* obj, std::string_view path) {
  while (obj && !path.empty()) {
    const size_t cut = path.find('/');
    const std::string_view name = path.substr(0, cut);
    GameObject* next = nullptr;
    for (const auto& c : obj->children())
      if (c->name() == name) next = c.get();
    obj = next;
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
  }
  return obj;
}

GameObject* ActiveWithTag(GameObject* obj, std::string_view tag) {
  if (!obj->activeInHierarchy() || obj->isDestroying()) return nullptr;
  if (obj->tag == tag) return obj;
  for (const auto& c : obj->children())
    if (GameObject* found = ActiveWithTag(c.get(), tag)) return found;
  return nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
  Scene* scene = Scene::Active();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (GameObject* found = ActiveWithTag(root.get(), tag)) return found;
  return nullptr;
}

// The child at `path` of the shown popup of `type`, when it is up and live.
GameObject* PopupChild(PopupType type, std::string_view path) {
  UIPopupManager* popups = UIPopupManager::Instance();
  if (!popups->IsShow(type)) return nullptr;
  UIPopup* popup = popups->GetPopup(type);
  if (!popup || !popup->gameObject()->activeInHierarchy()) return nullptr;
  GameObject* target = ChildAt(popup->gameObject(), path);
  return target && target->activeInHierarchy() ? target : nullptr;
}

bool Covers(const AutoPlayer::Seen& s, int lane) {
  return s.right + LaneMargin > LaneX[lane] - PlayerHalfWidth && s.left - LaneMargin < LaneX[lane] + PlayerHalfWidth;
}

// Seconds until `s` reaches a body whose bottom is at `bottom`; 0 when
// touching now; Never once it has passed (or does not rise).
float TimeToReach(const AutoPlayer::Seen& s, float bottom, float top) {
  if (s.bottom > top) return Never;  // passed above
  float gap = bottom - s.top;
  if (gap <= 0) return 0;
  return s.rise > 0.01f ? gap / s.rise : Never;
}
}  // namespace

void AutoPlayer::Install(Engine& engine, bool playField) {
  auto self = std::make_shared<AutoPlayer>();
  self->m_playField = playField;
  engine.AddFrameInput([self](uint64_t frame) { self->Feed(frame); });
}

bool AutoPlayer::AnswerPrompts() {
  Prompt prompt = Prompt::none;
  GameObject* target = nullptr;
  BattleManager* bm = BattleManager::Instance();
  if (HouseAdOverlay::OpenCount() > 0) {
    prompt = Prompt::ad;  // watched to its end: it closes itself
  } else if (AutoMsgBoxAnswer::OpenBox()) {
    prompt = Prompt::msgBox;  // answered by the menus' player, by the box's rule
  } else if (GameObject* play = PopupChild(PopupType::ReplayBattle, "Panel/BtnPlay")) {
    prompt = Prompt::revive;
    target = play;
  } else if (UIPopupManager::Instance()->IsShow(PopupType::BattleResult)) {
    prompt = Prompt::result;
    auto* result = UIPopupManager::Instance()->GetPopup<Popup_BattleResult>(PopupType::BattleResult);
    if (result && result->presentationDone()) target = PopupChild(PopupType::BattleResult, "Panel/Buttons/BtnOK");
  } else if (bm->IsRunning() && bm->isTutorialForce()) {
    prompt = Prompt::tutorial;
    const int event = bm->TutorialEventType();
    const char* tag = event == 1 ? "control_right" : event == 2 ? "control_left" : "control_down";
    target = FindWithTag(tag);
  }
  if (prompt != m_prompt) {
    m_prompt = prompt;
    m_promptFrames = 0;
  }
  if (prompt == Prompt::none) return false;
  ++m_promptFrames;
  if (!target || m_promptFrames < PromptDelayFrames) return true;
  // Where the control is now, as the next hit test will see it (also when nothing is drawn).
  if (EventSystem* events = EventSystem::Instance()) events->LayoutCanvases();
  auto* rect = target->GetComponent<RectTransform>();
  if (!rect || rect->screenRect().width <= 0) return true;
  m_tapPos = rect->screenRect().center();
  Input::PointerDown(m_tapPos);
  m_tapHeld = true;
  m_promptFrames = 0;  // a prompt still up after the tap is tried again later
  return true;
}

void AutoPlayer::Feed(uint64_t) {
  if (m_tapHeld) {
    Input::PointerUp(m_tapPos);
    m_tapHeld = false;
    return;
  }
  if (m_held != Key::Count) {
    Input::ReleaseKey(m_held);
    m_held = Key::Count;
    return;  // one action every other frame, as a quick thumb
  }
  if (AnswerPrompts() || !m_playField) {
    ForgetHeights();
    return;
  }
  BattleManager* bm = BattleManager::Instance();
  Actor* player = bm->IsRunning() ? bm->Player() : nullptr;
  const double now = Time::timeAsDouble();
  const float dt = float(now - m_lastTime);
  m_lastTime = now;
  if (!player || player->IsDead() || player->IsMoveLock()) {
    ForgetHeights();
    return;
  }

  std::vector<Seen>& field = m_field;
  field.clear();
  const uint64_t look = ++m_look;
  for (const Ref<ActorBase>& ref : bm->Actors()) {
    auto* e = dynamic_cast<EnemyActor*>(ref.Get());
    if (!e || e->State() != EnemyActor::EnemyState::alive || !e->gameObject()->activeInHierarchy()) continue;
    Seen s;
    s.kind = int(e->ObjType());
    Vec3 p = e->transform()->position();
    Vec2 half = {0.5f, 0.4f}, off;
    if (const BoxCollider2D* box = e->BodyArea()) {
      half = box->size() * 0.5f;
      off = box->offset();
    }
    s.y = p.y;
    s.left = p.x + off.x - half.x;
    s.right = p.x + off.x + half.x;
    s.bottom = p.y + off.y - half.y;
    s.top = p.y + off.y + half.y;
    const uint32_t id = e->handleIndex();
    if (id >= m_lastY.size()) m_lastY.resize(size_t(id) + 1);
    LastY& last = m_lastY[id];
    if (last.look == look - 1 && dt > 0) s.rise = (p.y - last.y) / dt;
    last = {p.y, look};
    field.push_back(s);
  }
  // Objects seen for the first time rise like the others.
  float typical = 0;
  for (const Seen& s : field) typical = std::max(typical, s.rise);
  for (Seen& s : field)
    if (s.rise <= 0.01f) s.rise = typical;

  const bool invincible = player->IsInvincible();
  const bool safe = invincible || player->IsBlink() || bm->isTutorialForce();
  Key k = Decide(field, player->CurrentLane(), player->transform()->position().y, player->IsAvailableAttack(),
                 invincible, safe);
  if (k == Key::Count) return;
  Input::PressKey(k);
  m_held = k;
}

Key AutoPlayer::Decide(const std::vector<Seen>& field, int lane, float playerY, bool canAttack, bool invincible,
                       bool safeFromHits) const {
  const float laneY = BattleManager::GetLanePos(lane).y;
  const float bottom = playerY - PlayerHalfHeight, top = playerY + PlayerHalfHeight;
  // Per lane: when the first thing that would kill arrives, and what is to gain.
  std::array<float, 3> danger = {Never, Never, Never};
  std::array<float, 3> gain = {0, 0, 0};
  std::array<float, 3> breakAt = {Never, Never, Never};  // first breakable's arrival
  for (const Seen& s : field) {
    for (int l = 0; l < 3; ++l) {
      if (!Covers(s, l)) continue;
      float t = TimeToReach(s, bottom, top);
      if (t == Never) continue;
      if (IsGoods(s.kind)) {
        if (t < 2 * Lookahead) gain[l] += Worth(s.kind) / (1 + t);
      } else if (IsBlocking(s.kind) && !invincible) {
        danger[l] = std::min(danger[l], t);
      } else if (IsBreakable(s.kind)) {
        breakAt[l] = std::min(breakAt[l], t);
        if (!invincible && t > StrikeReach && t < 2 * Lookahead) gain[l] += BreakWorth / (1 + t);
      }
    }
  }

  if (!invincible) {
    // A breakable or mole in this lane: strike when it is in perfect range.
    for (const Seen& s : field) {
      if (!IsBreakable(s.kind) || !Covers(s, lane) || s.bottom > top) continue;
      float gap = laneY - s.y - s.rise * AttackLead;
      if (gap <= StrikeGap && canAttack) return Key::Down;
    }
    // A breakable is as bad as a rock in a lane where it cannot be struck in
    // time: another lane, when it is close; this one, while an attack runs.
    for (int l = 0; l < 3; ++l) {
      const bool strikable = l == lane ? canAttack : breakAt[l] > StrikeReach;
      if (!strikable) danger[l] = std::min(danger[l], breakAt[l]);
    }
  }

  // Moving costs time; the lane passed on the way must stay clear meanwhile.
  auto reachable = [&](int target) {
    int step = target > lane ? 1 : -1;
    for (int l = lane + step;; l += step) {
      if (danger[l] < MoveTime * float(std::abs(l - lane))) return false;
      if (l == target) return true;
    }
  };
  auto score = [&](int l) {
    float d = std::min(danger[l], 3 * Lookahead);
    return d * 10 + gain[l] - float(std::abs(l - lane)) * 0.5f;
  };

  int best = lane;
  const bool threatened = !safeFromHits && danger[lane] < Lookahead;
  for (int l = 0; l < 3; ++l) {
    if (l == lane || !reachable(l)) continue;
    if (threatened) {
      if (score(l) > score(best)) best = l;
    } else if (danger[l] >= Lookahead * 2 || safeFromHits) {
      // Not in danger: change only for something worth taking.
      if (gain[l] > gain[best] + 0.5f && score(l) > score(best)) best = l;
    }
  }
  if (best == lane) return Key::Count;
  return best > lane ? Key::Right : Key::Left;
}
