// Headless engine, fixed step: templates, pool, effects, screens, popups,
// message box, overlays and the event system, stepped frame by frame.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateRegistry.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "resources/EffectManager.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"
#include "ui/FadeLoading.h"
#include "ui/GameSystems.h"
#include "ui/ScreenManager.h"
#include "ui/TransparentLoading.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPool.h"
#include "ui/UIPopupManager.h"

namespace {

// Records the order of calls; a named click handler for the event test.
std::vector<std::string> g_events;

class ClickTarget : public Component {
 public:
  void OnMoveAction(int lane) { g_events.push_back("OnMoveAction " + std::to_string(lane)); }
};

class ProbePopup : public UIPopup {
 public:
  void OnEnter() override { g_events.push_back("popup enter"); }
  void OnExit() override { g_events.push_back("popup exit"); }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions opt;
    opt.headless = true;
    opt.fixedStep = true;
    opt.packageDir = GAME_PACKAGE_DIR;
    opt.dataDir = ::testing::TempDir() + "/ui-tests";
    engine = std::make_unique<Engine>(opt);
    ASSERT_TRUE(engine->Init());
    GameSystems::Install(*engine);
    TemplateRegistry::Get().Register<ClickTarget>("ClickTarget").Handler("OnMoveAction", &ClickTarget::OnMoveAction);
    TemplateRegistry::Get().Register<ProbePopup, UIPopup>("ProbePopup");
    g_events.clear();
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    engine->Shutdown();
    engine.reset();
    TemplateLibrary::Get().Clear();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  // Input reaches the next frame through the engine's input hook, after the
  // frame's input state was reset.
  void StepWith(std::function<void()> input) {
    engine->onFrameInput = [input](uint64_t) { input(); };
    engine->Step();
    engine->onFrameInput = nullptr;
  }
  const Template* Parse(const std::string& json, const std::string& key) {
    std::string error;
    const Template* t = TemplateLibrary::Get().LoadFromBytes(json, key + ".json", error, key);
    EXPECT_NE(t, nullptr) << error;
    return t;
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(UiTest, TemplateLoadErrorsNameFileAndKey) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name":"A","components":[{"type":"Nope"}]})", "t.json: (root): components[0].type: unknown component type 'Nope'"},
      {R"({"name":"A","components":[{"type":"Image","colour":"#fff"}]})", "t.json: (root): Image.colour: unknown field"},
      {R"({"name":"A","children":[{"name":"B","components":[{"type":"Button","onClick":"OnMissing"}]}]})",
       "t.json: B: Button.onClick: no behaviour on this object or its parents declares the handler 'OnMissing'"},
      {R"({"name":"A","components":[{"type":"Toggle","graphic":"No/Such"}]})", "no object at child path 'No/Such'"},
      {R"({"name":"A","components":[{"type":"Image","fillAmount":"x"}]})", "Image.fillAmount: expected a number"},
      {R"({"name":"A",)", "t.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Template::Parse(c.json, "t.json", error), nullptr) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(UiTest, EveryShippedTemplateLoads) {
  auto problems = TemplateLibrary::ValidateAll(Files::Join(GAME_PACKAGE_DIR, "Resources"));
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(UiTest, ButtonClickThroughEventSystemReachesNamedHandler) {
  const Template* t = Parse(R"({"name":"Root","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
      {"type":"Canvas"},{"type":"CanvasScaler"},{"type":"ClickTarget"}],
    "children":[{"name":"Btn","position":[0,0],"components":[{"type":"RectTransform","size":[200,100]},
      {"type":"Image","color":"#ffffff"},{"type":"Button","onClick":"OnMoveAction","arg":2}]}]})",
                            "click");
  GameObject* root = t->Instantiate();
  Step();
  StepWith([] { Input::PointerDown({360, 640}); });
  EXPECT_TRUE(g_events.empty());
  StepWith([] { Input::PointerUp({365, 645}); });
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0], "OnMoveAction 2");
  // A press outside the button, released inside, is no click.
  StepWith([] { Input::PointerDown({10, 10}); });
  StepWith([] { Input::PointerUp({360, 640}); });
  EXPECT_EQ(g_events.size(), 1u);
  GameObject::Destroy(root);
}

TEST_F(UiTest, PoolReusesLastMadeAndReturnsHierarchies) {
  const Template* t = Parse(R"({"name":"Item","children":[{"name":"Child"}]})", "item");
  InstanceManager* pool = InstanceManager::Instance();
  GameObject* a = pool->GetFromSource(t);
  GameObject* b = pool->GetFromSource(t);
  ASSERT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  pool->Return(a);
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(pool->GetFromSource(t), a);
  // A parent handed out with a pooled child: returning the parent returns both.
  GameObject* c = pool->GetFromSource(t);
  c->SetParent(b, false);
  pool->Return(b);
  EXPECT_FALSE(pool->IsActivated(b));
  EXPECT_FALSE(pool->IsActivated(c));
  EXPECT_EQ(c->parent(), pool->deactivatedObjectContainer());
  EXPECT_EQ(pool->InstanceCount(t), 3u);
}

TEST_F(UiTest, EffectLengthFromParticlesOrTenSeconds) {
  const Template* withParticles = Parse(R"({"name":"Fx","children":[{"name":"P","components":[
      {"type":"ParticleSystem","duration":1,"startDelay":[0,0.5],"startLifetime":[1,2],"looping":false}]}]})",
                                        "fx1");
  const Template* bare = Parse(R"({"name":"Fx2"})", "fx2");
  struct Case {
    const Template* t;
    float seconds;
  } cases[] = {{withParticles, 3.5f}, {bare, 10.0f}};
  for (const auto& c : cases) {
    GameObject* e = EffectManager::Instance()->GetFromSource(c.t);
    int frames = int(c.seconds * 60 + 0.5);
    Step(frames - 1);
    EXPECT_TRUE(InstanceManager::Instance()->IsActivated(e)) << c.seconds;
    Step(2);
    EXPECT_FALSE(InstanceManager::Instance()->IsActivated(e)) << c.seconds;
  }
}

TEST_F(UiTest, UIPoolQueuesAnObjectOnce) {
  UIPool* pool = UIPool::Instance();
  GameObject* o = pool->Get("UI/Prefab/IntroScreen", nullptr);
  ASSERT_NE(o, nullptr);
  pool->Return("UI/Prefab/IntroScreen", o, false);
  pool->Return("UI/Prefab/IntroScreen", o, false);
  EXPECT_EQ(pool->QueuedCount("UI/Prefab/IntroScreen"), 1u);
  EXPECT_EQ(pool->Get("UI/Prefab/IntroScreen", nullptr), o);
}

TEST_F(UiTest, PopupDepthsAndBackKey) {
  // A plain popup for the Setting slot, in a throwaway package file.
  std::string file = Files::Join(GAME_PACKAGE_DIR, "Resources/UI/Prefab/Popup_Setting.json");
  std::string saved;
  bool hadFile = Files::ReadFile(file, saved);
  ASSERT_TRUE(Files::WriteFileAtomic(file, R"({"name":"Popup_Setting","components":[{"type":"ProbePopup"}]})"));
  ScreenManager::Instance();  // routes the back key
  UIPopupManager* m = UIPopupManager::Instance();
  UIPopup* setting = m->ShowPopup(PopupType::Setting);
  if (hadFile) Files::WriteFileAtomic(file, saved); else std::remove(file.c_str());
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->popupDepth(), 105);
  m->ShowMsgBox("t", "m", [] { g_events.push_back("yes"); }, [] { g_events.push_back("no"); }, true);
  EXPECT_EQ(m->GetPopup(PopupType::MsgBox)->popupDepth(), 110);
  Step(20);
  EXPECT_EQ(m->ShowPopup(PopupType::Setting), setting);
  EXPECT_EQ(setting->popupDepth(), 115);
  EXPECT_EQ(g_events, std::vector<std::string>{"popup enter"});  // not entered again

  StepWith([] { Input::PressKey(Key::Escape); });
  StepWith([] { Input::ReleaseKey(Key::Escape); });
  EXPECT_FALSE(m->IsShow(PopupType::Setting));
  EXPECT_TRUE(m->IsShow(PopupType::MsgBox));
  StepWith([] { Input::PressKey(Key::Escape); });
  StepWith([] { Input::ReleaseKey(Key::Escape); });
  Step(3);
  EXPECT_EQ(g_events, (std::vector<std::string>{"popup enter", "popup exit", "no"}));
  EXPECT_EQ(m->PopupCount(), 0);
  EXPECT_EQ(m->lastDepth(), 100);
  EXPECT_EQ(m->ShowPopup(PopupType::Setting)->popupDepth(), 105);
}

TEST_F(UiTest, MessageBoxReopenedFromItsOwnCallback) {
  UIPopupManager* m = UIPopupManager::Instance();
  m->ShowMsgBox("first", [m] { m->ShowMsgBox("second", [] { g_events.push_back("second ok"); }, true); }, true);
  Step(20);
  auto* box = m->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_NE(box, nullptr);
  box->EventYes();
  EXPECT_TRUE(m->Record(PopupType::MsgBox)->m_isClosing);
  Step(6);
  auto* box2 = m->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_EQ(box2, box);
  EXPECT_EQ(box2->info().m_msg, "second");
  EXPECT_FALSE(m->Record(PopupType::MsgBox)->m_isClosing);
}

TEST_F(UiTest, OverlappingShieldedRunsShowBackgroundOnce) {
  bool done1 = false, done2 = false;
  auto wait = [](bool* flag) -> Task {
    while (!*flag) co_await NextFrame{};
  };
  TransparentLoading::Process(true, wait(&done1));
  TransparentLoading::Process(true, wait(&done2));
  EXPECT_EQ(TransparentLoading::runningLoadings, 2);
  EXPECT_EQ(TransparentLoading::blockInputs, 2);
  GameObject* bg = TransparentLoading::instance()->bgImage->gameObject();
  Step();
  EXPECT_TRUE(bg->activeInHierarchy());
  done1 = true;
  Step(2);
  EXPECT_TRUE(bg->activeInHierarchy());
  done2 = true;
  Step(2);
  EXPECT_EQ(TransparentLoading::runningLoadings, 0);
  EXPECT_FALSE(bg->activeSelf());
}

TEST_F(UiTest, ScreenChangeOrderAndFadeCoversTwoQuickSets) {
  Time::SetTimeScale(0);  // paused: the fade runs on unscaled time
  ScreenManager* sm = ScreenManager::Instance();
  sm->Set(ScreenState::Intro);
  Step(40);
  ASSERT_NE(sm->Get(ScreenState::Intro), nullptr);
  EXPECT_TRUE(FadeLoading::IsIdle());
  sm->Set(ScreenState::Title);
  sm->Set(ScreenState::Lobby);
  bool sawBlack = false, liftedEarly = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    if (FadeLoading::shouldLoading) sawBlack = true;
    if (sawBlack && FadeLoading::runningLoadings > 0 && !FadeLoading::instance()->bgImage->gameObject()->activeSelf())
      liftedEarly = true;
  }
  EXPECT_TRUE(sawBlack);
  EXPECT_FALSE(liftedEarly);
  EXPECT_TRUE(FadeLoading::IsIdle());
  EXPECT_EQ(sm->Get(ScreenState::Intro), nullptr);
  EXPECT_EQ(sm->Get(ScreenState::Title), nullptr);
  ASSERT_NE(sm->Get(ScreenState::Lobby), nullptr);
  EXPECT_EQ(sm->current(), sm->Get(ScreenState::Lobby));
  Time::SetTimeScale(1);
}

}  // namespace
