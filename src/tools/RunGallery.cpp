#include "tools/RunGallery.h"

#include <string>

#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "resources/InstanceManager.h"
#include "run/ActorCostume.h"
#include "run/BattleManager.h"
#include "run/MapController.h"
#include "sound/SoundManager.h"

namespace {
// The costume gallery's order: the player's states, as the run enters them.
constexpr const char* ShowcaseStates[] = {"idle", "run", "attack", "run", "left", "right", "hit", "victory", "dead"};
constexpr float LaneY = 3.4f;     // the player's height in a run
constexpr float VisualY = -0.8f;  // the visual's offset under the actor
constexpr float RunScale = 0.38f;
constexpr Color BackdropTint = {0.55f, 0.5f, 0.5f, 1};
}  // namespace

RunGallery::RunGallery() = default;
RunGallery::~RunGallery() = default;

bool RunGallery::StartIfWanted() {
  const LaunchOptions& launch = LaunchOptions::Get();
  if (launch.showMap <= 0 && launch.showCostume <= 0) return false;
  auto* gallery = GameObject::Create("RunGallery")->AddComponent<RunGallery>();
  gallery->mapNumber = launch.showMap;
  gallery->costumeId = launch.showCostume;
  return true;
}

void RunGallery::Start() { StartTask(coShow()); }

Task RunGallery::coShow() {
  Camera::EnsureMain();
  bool loaded = false;
  TaskHandle tables = StartTask(TableManager::Instance()->Initialize([&loaded](bool ok) { loaded = ok; }));
  co_await tables;
  Engine* engine = Engine::Current();
  if (!loaded) {
    engine->FailRun("--show-map/--show-costume: the tables did not load (see the errors above)");
    co_return;
  }
  if (costumeId > 0 && !TableManager::Instance()->costumeList.GetRow(costumeId)) {
    engine->FailRun("--show-costume: no costume " + std::to_string(costumeId) + " in the costume table");
    co_return;
  }
  if (mapNumber > 0 && !ShowMap()) co_return;
  if (costumeId > 0) ShowCostume();
}

GameObject* RunGallery::MakeCharacter(int id, float scale) {
  GameObject* holder = GameObject::Create("player_01");
  GameObject* body = GameObject::Create("body", holder);
  m_costume = std::make_unique<ActorCostume>();
  m_costume->EquipAll({id}, false, id);
  m_costume->SetChild(body);
  if (SkeletonAnimation* visual = m_costume->GetSkeleton()) {
    Transform* t = visual->transform();
    t->SetLocalScale({scale, scale, scale});
    t->SetLocalPosition({0, VisualY * scale / RunScale, 0});
  }
  m_costume->SetAnimationFlag("isBattle", true);
  return holder;
}

bool RunGallery::ShowMap() {
  std::string path = "Map/BattleMap0" + std::to_string(mapNumber);
  GameObject* map = InstanceManager::Instance()->GetFromResources(path);
  auto* controller = map ? map->GetComponent<MapController>() : nullptr;
  if (!controller) {
    Engine::Current()->FailRun("--show-map: no map " + std::to_string(mapNumber) + " (no template '" + path + "')");
    return false;
  }
  BattleManager::Instance()->BeginRun(controller, nullptr);
  GameObject* player = MakeCharacter(costumeId > 0 ? costumeId : 1001, RunScale);
  player->transform()->SetPosition({0, LaneY, 0});
  controller->StartScroll(player);
  // A run's first balance row sets the distance speed; the gallery uses a
  // mid-game speed at once so the scrolling shows from the first seconds.
  controller->SetDistanceSpeed(1.2f);
  // The run's music, so the map is seen and heard as in a run.
  SoundManager::Instance()->Play("battle_bgm2");
  return true;
}

void RunGallery::ShowCostume() {
  if (mapNumber <= 0) {
    // A still, dimmed map behind the character; its intro shadows are hidden.
    if (GameObject* map = InstanceManager::Instance()->GetFromResources("Map/BattleMap01")) {
      map->transform()->SetPosition({0, 0, 0});
      if (auto* controller = map->GetComponent<MapController>()) {
        for (auto& l : controller->layer)
          if (l.moveObject) l.moveObject->color = BackdropTint;
        for (GameObject* shadow : controller->ShadowObject)
          if (shadow) shadow->SetActive(false);
      }
    }
    GameObject* player = MakeCharacter(costumeId, RunScale * 1.9f);
    player->transform()->SetPosition({0, -1.2f, 0});
  }
  StartTask([](RunGallery* self) -> Task {
    for (size_t i = 0;; i = (i + 1) % std::size(ShowcaseStates)) {
      Animator* a = self->m_costume ? self->m_costume->DefaultAnimator() : nullptr;
      if (a) {
        // The dead state holds only while its flag is set, as in a run.
        std::string state = ShowcaseStates[i];
        a->SetBool("isDead", state == "dead");
        if (state != "dead") a->Play(state);
      }
      co_await WaitSeconds{StateSeconds};
    }
  }(this));
}
