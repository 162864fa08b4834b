/*
 * Runs the character preview as one scene object that loads the tables, dresses a player and lets
 * keys and buttons step through costumes, animations and skins. Start launches coStart, which
 * waits for the tables and then calls OnLoading; that collects the costume ids, creates the player
 * and sets m_loaded, before which Update ignores the tool's keys. A costume change goes through
 * ShowCostume, which refills the layers, the choice lists and the combined skin from the new
 * skeletons before it refreshes the labels. The choice lists hold the current selection, and
 * playing, adding skins and labelling read from them.
 */
#include "tools/CharToolScript.h"

#include <algorithm>
#include <cstdio>

#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "data/costumeRow.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/render/Camera.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Label.h"
#include "resources/InstanceManager.h"
#include "run/ActorCostume.h"

namespace {
constexpr const char* PlayerName = "player";
// The character stands low, under the tool's controls.
constexpr Vec3 PlayerPosition = {0, -3.4f, 0};
constexpr float BaseScale = 0.6f;

// The state of `controller` that plays skeletal animation `animation`
// (the state of the same name first), or "".
std::string StateFor(const AnimatorController* controller, const std::string& animation) {
  if (!controller) return {};
  // A state with the animation's own name wins even when another state plays the same animation;
  // the scan below takes the first match in state order.
  if (controller->FindState(animation) >= 0) return animation;
  for (const AnimatorController::State& s : controller->states)
    if (s.skeletal == animation) return s.name;
  return {};
}
}  // namespace

const std::string* CharToolScript::Choice::Chosen() const {
  // Null for an empty list or an index outside it. The pointer goes into `options`, so it is valid
  // only until the list is rebuilt, as FillLayers does for a new costume.
  return value >= 0 && value < int(options.size()) ? &options[size_t(value)] : nullptr;
}

void CharToolScript::Choice::Step(int delta) {
  const int n = int(options.size());
  if (n == 0) return;
  // The second modulo brings a negative remainder back into range: with 5 entries, stepping -1
  // from 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4.
  value = ((value + delta) % n + n) % n;
}

// Defined here, where ActorCostume is a complete type: the header only declares it, and destroying
// the unique_ptr needs its full definition.
CharToolScript::CharToolScript() = default;
CharToolScript::~CharToolScript() = default;

bool CharToolScript::StartIfWanted() {
  if (!LaunchOptions::Get().charTool) return false;
  Open();
  return true;
}

CharToolScript* CharToolScript::Open() {
  Camera::EnsureMain();
  GameObject* tool = InstanceManager::Instance()->GetFromResources(TemplatePath);
  CharToolScript* script = tool ? tool->GetComponent<CharToolScript>() : nullptr;
  if (!script) Engine::Current()->FailRun(std::string("--char-tool: no tool template '") + TemplatePath + "'");
  return script;
}

void CharToolScript::Start() {
  if (helpText) helpText->SetText(HelpLine);
  StartTask(coStart());
}

Task CharToolScript::coStart() {
  bool ok = false;
  // The callback writes to `ok` in this coroutine's frame, which stays alive while the task is
  // awaited. The task ending says nothing about success, so the flag is tested afterwards.
  TaskHandle tables = StartTask(TableManager::Instance()->Initialize([&ok](bool success) { ok = success; }));
  co_await tables;  // task phase
  if (!ok) {
    Log::Error("Fatal! Failed table load");
    if (Engine* engine = Engine::Current()) engine->FailRun("--char-tool: the tables did not load");
    co_return;
  }
  OnLoading();
}

void CharToolScript::OnLoading() {
  m_costumeIds.clear();
  for (const costumeRow& row : TableManager::Instance()->costumeList.Data) m_costumeIds.push_back(row.id);
  // With no rows m_loaded stays false, so Update keeps ignoring the keys, and no player is
  // created.
  if (m_costumeIds.empty()) {
    Log::Error("--char-tool: the costume table has no rows");
    return;
  }
  m_costumeIndex = 0;
  GameObject* player = GameObject::Create(PlayerName);
  player->transform()->SetPosition(PlayerPosition);
  m_player = player;
  actorCostume = std::make_unique<ActorCostume>();
  m_loaded = true;
  ShowCostume();
}

void CharToolScript::ShowCostume() {
  GameObject* player = m_player.Get();
  if (!actorCostume || !player || m_costumeIds.empty()) return;
  // OnPlayAnimation may have held the old costume's state machine; the hold is lifted before
  // FillLayers drops this reference to it.
  if (Animator* old = layer[0].animator.Get()) old->holdState = false;
  // One costume of the table at a time: its id is the whole equip list.
  EquipList = {m_costumeIds[size_t(m_costumeIndex)]};
  actorCostume->EquipAll(EquipList, false, EquipList.front());
  actorCostume->SetChild(player);
  player->transform()->SetLocalScale(Vec3::One() * (BaseScale * m_zoom));
  // The old costume's animator must not go on feeding the play-time line; Update leaves that line
  // alone until another animation plays.
  m_lastPlayed.Reset();
  FillLayers();
  ShowLabels();
  Log::Info("char tool: costume ", EquipList.front(), " (", m_costumeIndex + 1, "/", m_costumeIds.size(), ")");
}

// Takes the skeletons found under the costume's object in search order: the first becomes layer 0,
// the base that animations and the combined skin use, and any beyond LayerSlots are left out.
void CharToolScript::FillLayers() {
  for (Layer& l : layer) l = {};
  if (GameObject* obj = actorCostume ? actorCostume->SkeletonObject() : nullptr) {
    std::vector<SkeletonAnimation*> skeletons = obj->GetComponentsInChildren<SkeletonAnimation>(true);
    for (size_t i = 0; i < skeletons.size() && i < size_t(LayerSlots); ++i) {
      layer[i].skeleton = skeletons[i];
      layer[i].animator = skeletons[i]->gameObject()->GetComponent<Animator>();
    }
  }
  for (int i = 0; i < LayerSlots; ++i) {
    Choice& choice = layerDropdownChoice[i];
    // Also puts the choice back to entry 0, so an index from the old costume is not applied to the
    // new list.
    choice = {};
    SkeletonAnimation* skeleton = layer[i].skeleton.Get();
    const bool filled = skeleton && skeleton->hasSkeleton();
    if (filled)
      for (const Skin& s : skeleton->skeleton().data().skins) choice.options.push_back(s.name());
    if (i < int(layerText.size()) && layerText[size_t(i)])
      layerText[size_t(i)]->SetText(filled ? skeleton->gameObject()->name() : "none");
    if (i < int(layerDropdown.size()) && layerDropdown[size_t(i)]) layerDropdown[size_t(i)]->SetActive(filled);
  }
  // Cleared before the early return below, so a costume without a base skeleton keeps no skin
  // pointers or animation names of the previous one.
  charDataList.clear();
  animationDropdown = {};
  SkeletonAnimation* base = layer[0].skeleton.Get();
  if (!base || !base->hasSkeleton()) return;
  const SkeletonData& data = base->skeleton().data();
  // The combined skin starts with the skins not named "default"; OnSkinAdd can still add that one,
  // as the layer's choice list includes it.
  for (const Skin& s : data.skins)
    if (s.name() != "default") charDataList.push_back({s.name(), &s});
  RebuildCombined();
  for (const SkeletonAnimationData& a : data.animations) animationDropdown.options.push_back(a.name);
}

void CharToolScript::RebuildCombined() {
  SkeletonAnimation* base = layer[0].skeleton.Get();
  if (!base || !base->hasSkeleton()) return;
  Skin combined(ActorCostume::CombinedSkinName);
  for (const CharData& d : charDataList)
    if (d.skinData) combined.AddSkin(*d.skinData);
  base->skeleton().ClearSkin();
  base->skeleton().SetSkin(combined);
}

void CharToolScript::OnSkinAdd(int index) {
  if (index < 0 || index >= LayerSlots) return;
  SkeletonAnimation* skeleton = layer[index].skeleton.Get();
  const std::string* name = layerDropdownChoice[index].Chosen();
  if (!skeleton || !skeleton->hasSkeleton() || !name) return;
  // The skin is looked up in the chosen layer's own data, though RebuildCombined puts it on layer
  // 0.
  const Skin* skin = skeleton->skeleton().data().FindSkin(*name);
  if (!skin) return;
  const std::string skinName = *name;
  // Removing the name first leaves it in the list once and moves a repeated skin to the end: a, b,
  // c with a added again becomes b, c, a.
  std::erase_if(charDataList, [&](const CharData& d) { return d.skinName == skinName; });
  charDataList.push_back({skinName, skin});
  RebuildCombined();
  ShowLabels();
}

void CharToolScript::SelectedSkin(const Skin& skin) { Log::Info("SelectedSkin", skin.name()); }

void CharToolScript::OnPlayAnimation() {
  Animator* animator = layer[0].animator.Get();
  const std::string* animation = animationDropdown.Chosen();
  if (!animator || !animation) return;
  const std::string state = StateFor(animator->controller(), *animation);
  // The preview stays in the state: its parameters would otherwise move the
  // machine on at once (run back to idle outside a run, dead without isDead).
  animator->holdState = true;
  if (state.empty() || !animator->Play(state)) {
    Log::Warn("--char-tool: no state plays animation '", *animation, "'");
    return;
  }
  // Set only once Play has succeeded; Update then writes this animator's time into the play-time
  // line.
  m_lastPlayed = animator;
  ShowLabels();
  Log::Info("char tool: animation ", *animation, " (state ", state, ")");
}

void CharToolScript::OnTimeScale(int button) {
  if (button == 1)
    m_timeScale.Take(TimeHold::Developer, SlowTimeScale);
  else
    m_timeScale.Release();
}

void CharToolScript::StepCostume(int delta) {
  if (m_costumeIds.empty()) return;
  const int n = int(m_costumeIds.size());
  m_costumeIndex = ((m_costumeIndex + delta) % n + n) % n;
  ShowCostume();
}

void CharToolScript::StepAnimation(int delta) {
  animationDropdown.Step(delta);
  OnPlayAnimation();
}

// Only moves the choice and logs it; the combined skin changes when OnSkinAdd is called for the
// layer.
void CharToolScript::StepSkin(int index, int delta) {
  if (index < 0 || index >= LayerSlots) return;
  layerDropdownChoice[index].Step(delta);
  SkeletonAnimation* skeleton = layer[index].skeleton.Get();
  const std::string* name = layerDropdownChoice[index].Chosen();
  if (skeleton && skeleton->hasSkeleton() && name)
    if (const Skin* skin = skeleton->skeleton().data().FindSkin(*name)) SelectedSkin(*skin);
  ShowLabels();
}

void CharToolScript::Zoom(float factor) {
  // Repeated steps multiply: six from 1 give about 3.81, and the seventh, about 4.77, is cut to 4.
  // The value outlasts a costume change, because ShowCostume applies it again.
  m_zoom = std::clamp(m_zoom * factor, MinZoom, MaxZoom);
  if (GameObject* player = m_player.Get()) player->transform()->SetLocalScale(Vec3::One() * (BaseScale * m_zoom));
}

int CharToolScript::CostumeId() const { return EquipList.empty() ? 0 : EquipList.front(); }

const std::string& CharToolScript::currentStateName() const {
  // A reference is returned, so the empty name needs storage that outlives the call.
  static const std::string none;
  Animator* animator = layer[0].animator.Get();
  return animator ? animator->currentStateName() : none;
}

void CharToolScript::Update() {
  // The arrows and Space drive the tool, not the menus' focus ring.
  if (FocusNavigation* focus = FocusNavigation::Instance()) focus->KeysTakenByGame();
  if (!m_loaded) return;
  if (Input::GetKeyDown(Key::Up)) StepCostume(-1);
  if (Input::GetKeyDown(Key::Down)) StepCostume(1);
  if (Input::GetKeyDown(Key::Left)) StepAnimation(-1);
  if (Input::GetKeyDown(Key::Right)) StepAnimation(1);
  if (Input::GetKeyDown(Key::Space)) OnPlayAnimation();
  if (Input::GetKeyDown(Key::Plus) || Input::wheel() > 0) OnZoomIn();
  if (Input::GetKeyDown(Key::Minus) || Input::wheel() < 0) OnZoomOut();

  Animator* played = m_lastPlayed.Get();
  if (!played || !playTimeText) return;
  const float t = played->normalizedTime();
  // Past the end the label keeps its last text. Before that, a 2 second animation at t = 0.5 reads
  // "Time: 1.00 (0.50)".
  if (t > 1) return;
  SkeletonAnimation* skeleton = layer[0].skeleton.Get();
  const std::string* animation = animationDropdown.Chosen();
  const float length = skeleton && animation ? skeleton->AnimationDuration(*animation) : 0;
  char text[96];
  std::snprintf(text, sizeof text, "Time: %.2f (%.2f)", length * t, t);
  playTimeText->SetText(text);
}

void CharToolScript::ShowLabels() {
  if (costumeText && !m_costumeIds.empty()) {
    // Without a row for the id, the label shows the id and no file name.
    const costumeRow* row = TableManager::Instance()->costumeList.GetRow(CostumeId());
    costumeText->SetText("Costume " + std::to_string(m_costumeIndex + 1) + "/" + std::to_string(m_costumeIds.size()) +
                         ": " + std::to_string(CostumeId()) + (row ? " " + row->filename : std::string()));
  }
  if (animationText) {
    const std::string* a = animationDropdown.Chosen();
    animationText->SetText(a ? *a + " (" + std::to_string(animationDropdown.value + 1) + "/" +
                                   std::to_string(animationDropdown.options.size()) + ")"
                             : std::string("no animation"));
  }
  for (int i = 0; i < LayerSlots && i < int(layerChoiceText.size()); ++i)
    if (Label* label = layerChoiceText[size_t(i)]) {
      const std::string* s = layerDropdownChoice[i].Chosen();
      label->SetText(s ? *s : std::string());
    }
}

namespace {
// A namespace-scope object, so registration needs no call from elsewhere. The strings are the
// names under which the fields and handlers are registered; renaming a member does not change
// them.
const TemplateTypeRegistrar<CharToolScript> registrar("CharToolScript", [](auto& type) {
  type.Field("layerText", &CharToolScript::layerText)
      .Field("layerDropdown", &CharToolScript::layerDropdown)
      .Field("layerChoiceText", &CharToolScript::layerChoiceText)
      .Field("costumeText", &CharToolScript::costumeText)
      .Field("animationText", &CharToolScript::animationText)
      .Field("playTimeText", &CharToolScript::playTimeText)
      .Field("helpText", &CharToolScript::helpText)
      .Handler("OnSkinAdd", &CharToolScript::OnSkinAdd)
      .Handler("OnPlayAnimation", &CharToolScript::OnPlayAnimation)
      .Handler("OnNextCostume", &CharToolScript::OnNextCostume)
      .Handler("OnPrevCostume", &CharToolScript::OnPrevCostume)
      .Handler("OnNextAnimation", &CharToolScript::OnNextAnimation)
      .Handler("OnPrevAnimation", &CharToolScript::OnPrevAnimation)
      .Handler("OnNextSkin", &CharToolScript::OnNextSkin)
      .Handler("OnPrevSkin", &CharToolScript::OnPrevSkin)
      .Handler("OnZoomIn", &CharToolScript::OnZoomIn)
      .Handler("OnZoomOut", &CharToolScript::OnZoomOut)
      .Handler("OnTimeScale", &CharToolScript::OnTimeScale);
});
}  // namespace
