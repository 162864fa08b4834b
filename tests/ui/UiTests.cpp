// Headless engine, fixed step: templates, pool, effects, screens, popups,
// message box, overlays and the event system, stepped frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Template.h"
#include "platform/TemplateLibrary.h"
#include "platform/TemplateRegistry.h"
#include "platform/TimeHolds.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "resources/EffectManager.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"
#include "ui/FadeLoading.h"
#include "ui/ScreenManager.h"
#include "ui/TransparentLoading.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPool.h"
#include "ui/UIPopupManager.h"
#include "ui/UiFixture.h"

namespace {

// Records the order of calls; a named click handler for the event test.
std::vector<std::string> g_events;
// Per OnExit of a probe screen: whether ScreenManager::Get still found it.
std::vector<bool> g_exitFoundSelf;

// Stands on the canvas root in the click test, above the button in the hierarchy, so a click only
// arrives if the button looks its handler up among its parents. The lane number comes from the
// button's "arg": 2 in the template is logged as "OnMoveAction 2".
class ClickTarget : public Component {
 public:
  void OnMoveAction(int lane) { g_events.push_back("OnMoveAction " + std::to_string(lane)); }
};

// Logs under fixed names, so a popup shown again without closing must not add a second "popup
// enter". Templates can name it only after RegisterTestTypes has run.
class ProbePopup : public UIPopup {
 public:
  void OnEnter() override { g_events.push_back("popup enter"); }
  void OnExit() override { g_events.push_back("popup exit"); }
};

// Records its lifecycle by its object's name.
class ProbeScreen : public ScreenBase {
 public:
  void OnEnter() override { g_events.push_back("enter " + gameObject()->name()); }
  void OnExit() override {
    g_events.push_back("exit " + gameObject()->name());
    // The lookup goes by type while the exit is still running. It yields this screen only if the
    // manager drops its entry after calling OnExit, and ScreensAreStillRegisteredDuringTheirOnExit
    // checks the recorded flags.
    g_exitFoundSelf.push_back(ScreenManager::Instance()->Get<ProbeScreen>() == this);
  }
  // A coroutine that logs before its first suspension and then lasts into the next frame, so a
  // screen change has a load to run that does not finish at once.
  Task OnLoading() override {
    g_events.push_back("loading " + gameObject()->name());
    co_await NextFrame{};
  }
};

class UiTest : public UiFixture {
 protected:
  // Called at the end of UiFixture::SetUp, once the game's own types are registered. Both logs are
  // globals that outlive a single test in the same process, so they are emptied here; otherwise
  // one test's events would show up in the next one's comparison.
  void RegisterTestTypes() override {
    TemplateRegistry& r = TemplateRegistry::Get();
    r.RegisterSet("ui tests", [&r] {
      // The string is what a template writes in "onClick"; the method pointer is what that name is
      // bound to. Renaming one without the other breaks the click test's template.
      r.Register<ClickTarget>("ClickTarget").Handler("OnMoveAction", &ClickTarget::OnMoveAction);
      r.Register<ProbePopup, UIPopup>("ProbePopup");
      r.Register<ProbeScreen, ScreenBase>("ProbeScreen");
    });
    g_events.clear();
    g_exitFoundSelf.clear();
  }
};

// Each row is a template broken in one place. Parsing must return null and fill in the error with
// the place of the fault: file, object path, component, field and, for lists, the index of the bad
// entry.
TEST_F(UiTest, TemplateLoadErrorsNameFileAndKey) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name":"A","components":[{"type":"Nope"}]})",
       "t.json: (root): components[0].type: unknown component type 'Nope'"},
      {R"({"name":"A","components":[{"type":"Image","colour":"#fff"}]})",
       "t.json: (root): Image.colour: unknown field"},
      {R"({"name":"A","children":[{"name":"B","components":[{"type":"Button","onClick":"OnMissing"}]}]})",
       "t.json: B: Button.onClick: no behaviour on this object or its parents declares the handler 'OnMissing'"},
      {R"({"name":"A","components":[{"type":"Toggle","graphic":"No/Such"}]})", "no object at child path 'No/Such'"},
      {R"({"name":"A","components":[{"type":"Image","fillAmount":"x"}]})", "Image.fillAmount: expected a number"},
      {R"({"name":"A",)", "t.json: not valid JSON"},
      {R"({"name":"A","components":[{"type":"SpriteRenderer","sprite":"No/Such"}]})",
       "SpriteRenderer.sprite: no picture 'Resources/No/Such.svg' or '.png'"},
      {R"({"name":"A","components":[{"type":"ParticleSystem","texture":"No/Dot"}]})",
       "ParticleSystem.texture: no picture"},
      {R"({"name":"A","components":[{"type":"ParticleSystem","bursts":[[0,-2]]}]})",
       "ParticleSystem.bursts: [0]: expected a burst [time, count]"},
      {R"({"name":"A","components":[{"type":"ParticleSystem","sizeOverLifetime":[[0.5,1],[0.2,0]]}]})",
       "ParticleSystem.sizeOverLifetime: [1]: times run from 0 to 1 and never go back"},
      {R"({"name":"A","components":[{"type":"ParticleSystem","colorOverLifetime":[[0,"red"]]}]})",
       "ParticleSystem.colorOverLifetime: [0]: expected a colour"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Template::Parse(c.json, "t.json", error), nullptr) << c.json;
    // Matched as a substring, so a row may leave out the part it does not care about. The
    // "No/Such" toggle row, for one, checks only the end of its message.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The curves are read halfway, where the values tell the channels apart. Size runs from 1 to 0 and
// gives 0.5. The colour runs from #ffffffff to #ff000000, so green and alpha both fall from 1 to 0
// and give 0.5, while red stays at 1 throughout.
TEST_F(UiTest, ParticleFiguresComeFromTheTemplate) {
  const Template* t = Parse(R"({"name":"fx","components":[{"type":"ParticleSystem","looping":false,"aspect":0.25,
      "bursts":[[0,6],[0.2,3]],"sizeOverLifetime":[[0,1],[1,0]],"colorOverLifetime":[[0,"#ffffffff"],[1,"#ff000000"]]}]})",
                            "fx");
  ASSERT_TRUE(t);
  auto* ps = t->Instantiate()->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_FLOAT_EQ(ps->bursts[1].time, 0.2f);
  EXPECT_EQ(ps->bursts[1].count, 3);
  EXPECT_FLOAT_EQ(ps->aspect, 0.25f);
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0.5f), 0.5f);
  Color half = ps->colorOverLifetime.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
}

// A package without its templates fails here; it never passes with nothing checked.
TEST_F(UiTest, EveryShippedTemplateLoads) {
  const std::string dir = Files::Join(GAME_PACKAGE_DIR, "Resources");
  size_t templates = 0;
  // The error_code forms of the iterator report a missing or unreadable folder here instead of
  // throwing. The loop ends at the first error, and the assertion after it then prints the folder
  // and the reason.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") ++templates;
  ASSERT_FALSE(ec) << dir << ": " << ec.message();
  ASSERT_GE(templates, 20u) << dir << " holds too few templates: the package is incomplete";
  auto problems = TemplateLibrary::ValidateAll(dir);
  // ADD_FAILURE does not end the test, so one run lists all the broken templates rather than just
  // the first.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// A click needs both press and release on the same button, and fires on the release. The button is
// 200 by 100 around the centre of the root, so letting go 5 px off on both axes still counts.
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

// Follows three instances of one template. `a` goes back and is handed out again, so no new object
// is made for it. `c` is asked for while `a` and `b` are both out, so it has to be a third one.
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
  // From here on `c` is an ordinary child of `b`, though the pool still knows it as an instance of
  // its own.
  c->SetParent(b, false);
  pool->Return(b);
  EXPECT_FALSE(pool->IsActivated(b));
  EXPECT_FALSE(pool->IsActivated(c));
  // The child is taken off its parent when both go back. Left under `b`, it would come along the
  // next time `b` is handed out, while the pool also counted it as free.
  EXPECT_EQ(c->parent(), pool->deactivatedObjectContainer());
  // Returned instances stay in the count: all three are idle or in use at this point, and none was
  // destroyed.
  EXPECT_EQ(pool->InstanceCount(t), 3u);
}

// An effect goes back to the pool by itself once its length has passed. Particles alone take
// duration plus the longest delay plus the longest lifetime: 1 + 0.5 + 2 = 3.5 s. With animators
// the longest part wins, ten seconds apply only when there is nothing to measure, and ForcedLength
// overrides everything, here 1.5 against a 5 s clip.
TEST_F(UiTest, EffectLengthFromParticlesAnimationsOrTenSeconds) {
  const char* particles = R"({"name":"Fx","children":[{"name":"P","components":[
      {"type":"ParticleSystem","duration":1,"startDelay":[0,0.5],"startLifetime":[1,2],"looping":false}]}]})";
  const char* bare = R"({"name":"Fx"})";
  const char* forced = R"({"name":"Fx","components":[{"type":"EffectManagerManaged","ForcedLength":1.5}],
      "children":[{"name":"P","components":[{"type":"ParticleSystem","duration":4,"looping":false}]}]})";
  // An animator whose first state plays a clip of that length.
  auto clip = [](float seconds) {
    std::string error;
    // The clip has no curves and the only state is the entry state, so the length is the one thing
    // the controller contributes.
    auto c = AnimatorController::Parse(R"({"entry":"a","clips":{"c":{"length":)" + std::to_string(seconds) +
                                           R"(,"curves":[]}},"states":{"a":{"clip":"c"}}})",
                                       "fx.controller", error);
    EXPECT_TRUE(c) << error;
    return c;
  };
  auto long5 = clip(5), short2 = clip(2);
  struct Case {
    const char* json;
    // The first on the effect's root, the others on inactive children.
    std::vector<std::shared_ptr<const AnimatorController>> animators;
    float seconds;
  } cases[] = {{particles, {}, 3.5f},  {bare, {}, 10.0f},       {particles, {long5}, 5.0f},
               {bare, {short2}, 2.0f}, {forced, {long5}, 1.5f}, {particles, {short2, long5}, 5.0f}};
  // Goes into the template key and is raised in the same expression, so the number printed by a
  // failing check is one above the case's index: the first case reports 1.
  int n = 0;
  for (const auto& c : cases) {
    // A template per case: an instance works its length out once.
    GameObject* e = EffectManager::Instance()->GetFromSource(Parse(c.json, "fx" + std::to_string(n++)));
    for (size_t i = 0; i < c.animators.size(); ++i) {
      GameObject* holder = e;
      if (i > 0) {
        holder = GameObject::Create("Anim", e);
        // An inactive holder must still count. In the last case the root's clip lasts 2 s and the
        // particles 3.5 s, so the expected 5 s can only come from this child.
        holder->SetActive(false);
      }
      // Added after the effect was handed out but before the first frame is stepped. The expected
      // lengths include these clips, so the length must not be fixed already inside GetFromSource.
      holder->AddComponent<Animator>()->SetController(c.animators[i]);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 3.5 s is 210 frames. The
    // effect must be alive after 209 and gone after 211, which leaves one frame of play on either
    // side.
    int frames = int(c.seconds * 60 + 0.5);
    Step(frames - 1);
    EXPECT_TRUE(InstanceManager::Instance()->IsActivated(e)) << n;
    Step(2);
    EXPECT_FALSE(InstanceManager::Instance()->IsActivated(e)) << n;
  }
}

// An unknown effect path gives null rather than an object. The looping part then runs for 720
// frames, 12 s, which is past the ten seconds an effect with nothing to measure would last.
TEST_F(UiTest, LoopingEffectStaysUntilReturned) {
  const Template* t = Parse(R"({"name":"Loop"})", "loop");
  GameObject* e = EffectManager::Instance()->PlayEffect("missing/effect", Vec3{});
  EXPECT_EQ(e, nullptr);
  e = EffectManager::Instance()->GetFromSource(t);
  // The template has no components at all, so the EffectManagerManaged found here was added by the
  // effect manager when it handed the object out.
  e->GetComponent<EffectManagerManaged>()->IsLoop = true;
  Step(60 * 12);
  EXPECT_TRUE(InstanceManager::Instance()->IsActivated(e));
  EffectManager::Instance()->Return(e);
  EXPECT_FALSE(InstanceManager::Instance()->IsActivated(e));
}

// A second return of the same object must be ignored. Queued twice, it would be handed to two
// callers, who would then both change one object.
TEST_F(UiTest, UIPoolQueuesAnObjectOnce) {
  UIPool* pool = UIPool::Instance();
  GameObject* o = pool->Get("UI/Prefab/IntroScreen", nullptr);
  ASSERT_NE(o, nullptr);
  pool->Return("UI/Prefab/IntroScreen", o, false);
  pool->Return("UI/Prefab/IntroScreen", o, false);
  EXPECT_EQ(pool->QueuedCount("UI/Prefab/IntroScreen"), 1u);
  EXPECT_EQ(pool->Get("UI/Prefab/IntroScreen", nullptr), o);
}

// A throwaway package for one test: the built one, with some templates of
// UI/Prefab replaced. Everything else links to the real package, which is
// never written (other tests read it at the same time). Restores the
// package folder when it goes.
class ProbePackage {
 public:
  // `files`: template path ("UI/Prefab/Popup_Setting") to JSON text.
  explicit ProbePackage(const std::vector<std::pair<std::string, std::string>>& files) {
    namespace fs = std::filesystem;
    // Read before SetPackageDir below changes it; the destructor needs the old value to put it
    // back.
    m_saved = Files::PackageDir();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process: checkouts on one machine run the same test at once.
    m_dir = fs::temp_directory_path() / (std::string("ui-probe-") + info->test_suite_name() + "-" + info->name() + "-" +
                                         std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run that did not clean up may carry
    // the same name, and create_symlink fails on a path that exists.
    fs::remove_all(m_dir);
    fs::path from = GAME_PACKAGE_DIR;
    // Every folder on the way to UI/Prefab is made; everything else links to the real package.
    for (const char* level : {"", "Resources", "Resources/UI", "Resources/UI/Prefab"}) {
      // Parents come before children in the list, and the empty string stands for the package root
      // itself.
      fs::create_directories(m_dir / level);
      for (const auto& entry : fs::directory_iterator(from / level)) {
        fs::path rel = fs::path(level) / entry.path().filename();
        std::string r = rel.generic_string();
        // These three must be real folders of the copy. Were "Resources" a link, the next level
        // would be created through it, inside the real package.
        if (r == "Resources" || r == "Resources/UI" || r == "Resources/UI/Prefab") continue;
        // The link stores the path as given and would resolve a relative one from its own folder,
        // so GAME_PACKAGE_DIR has to be absolute.
        fs::create_symlink(entry.path(), m_dir / rel);
      }
    }
    for (const auto& [path, json] : files) {
      fs::path file = m_dir / "Resources" / (path + ".json");
      // Removes the link, not the file it points to, so the write below makes a plain file in the
      // copy. Paths must lie directly in one of the folders made above: a deeper one would lead
      // through a linked folder into the real package. A path with no existing template is fine,
      // as removing nothing is no error.
      fs::remove(file);
      Files::WriteFileAtomic(file.string(), json);
    }
    Files::SetPackageDir(m_dir.string());
  }
  ~ProbePackage() {
    // As a local of the test body this runs before the fixture's TearDown, with the engine still
    // up, so the setting must point at a folder that exists before the copy is deleted. remove_all
    // deletes links without following them, so the real package keeps its files.
    Files::SetPackageDir(m_saved);
    std::filesystem::remove_all(m_dir);
  }

 private:
  std::string m_saved;
  std::filesystem::path m_dir;
};

// The screen templates of `states` replaced by probe screens.
class ProbeScreenPackage : public ProbePackage {
 public:
  // The list is built while the base class is being constructed, when no object exists yet, which
  // is why the helper is static. Its name hides the engine's Files inside this class.
  explicit ProbeScreenPackage(std::initializer_list<ScreenState> states) : ProbePackage(Files(states)) {}

 private:
  static std::vector<std::pair<std::string, std::string>> Files(std::initializer_list<ScreenState> states) {
    std::vector<std::pair<std::string, std::string>> files;
    for (ScreenState s : states) {
      std::string path = PathAttribute::GetPath(s);
      // Keeps what follows the last slash: "UI/Prefab/IntroScreen" becomes "IntroScreen", the name
      // the probe screens write into the log. Without a slash rfind gives npos, and adding 1 wraps
      // to 0, so the whole path is kept.
      std::string name = path.substr(path.rfind('/') + 1);
      files.emplace_back(path, R"({"name":")" + name + R"(","components":[{"type":"ProbeScreen"}]})");
    }
    return files;
  }
};

// Depths start from 100 and go up by 5 with each show: Setting 105, message box 110, Setting shown
// again 115. The back key closes the deepest first, so Setting goes before the box although it was
// opened earlier.
TEST_F(UiTest, PopupDepthsAndBackKey) {
  // A plain popup for the Setting slot.
  ProbePackage package(std::vector<std::pair<std::string, std::string>>{
      {"UI/Prefab/Popup_Setting", R"({"name":"Popup_Setting","components":[{"type":"ProbePopup"}]})"}});
  ScreenManager::Instance();  // routes the back key
  UIPopupManager* m = UIPopupManager::Instance();
  UIPopup* setting = m->ShowPopup(PopupType::Setting);
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(setting->popupDepth(), 105);
  m->ShowMsgBox(
      "t", "m", [] { g_events.push_back("yes"); }, [] { g_events.push_back("no"); }, true);
  EXPECT_EQ(m->GetPopup(PopupType::MsgBox)->popupDepth(), 110);
  Step(20);
  // Showing an open popup again returns the same object and only lifts it to the top.
  EXPECT_EQ(m->ShowPopup(PopupType::Setting), setting);
  EXPECT_EQ(setting->popupDepth(), 115);
  EXPECT_EQ(g_events, std::vector<std::string>{"popup enter"});  // not entered again

  StepWith([] { Input::PressKey(Key::Escape); });
  // The release gets a frame of its own, so that the next Escape counts as a new press and not as
  // a key still held.
  StepWith([] { Input::ReleaseKey(Key::Escape); });
  EXPECT_FALSE(m->IsShow(PopupType::Setting));
  EXPECT_TRUE(m->IsShow(PopupType::MsgBox));
  StepWith([] { Input::PressKey(Key::Escape); });
  StepWith([] { Input::ReleaseKey(Key::Escape); });
  Step(3);
  EXPECT_EQ(g_events, (std::vector<std::string>{"popup enter", "popup exit", "no"}));
  EXPECT_EQ(m->PopupCount(), 0);
  // With no popup left the depth falls back to its base, so the next one starts at 105 again
  // instead of climbing for as long as the game runs.
  EXPECT_EQ(m->lastDepth(), 100);
  EXPECT_EQ(m->ShowPopup(PopupType::Setting)->popupDepth(), 105);
}

// The first box's answer opens the second while the first is still on its way out. There is one
// box object for both, so the new request has to take it over without being swept away by the old
// close.
TEST_F(UiTest, MessageBoxReopenedFromItsOwnCallback) {
  UIPopupManager* m = UIPopupManager::Instance();
  m->ShowMsgBox(
      "first",
      [m] {
        m->ShowMsgBox(
            "second", [] { g_events.push_back("second ok"); }, true);
      },
      true);
  Step(20);
  auto* box = m->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_NE(box, nullptr);
  box->EventYes();
  // Set as soon as the answer is given; the frames stepped next finish the close and run the
  // callback.
  EXPECT_TRUE(m->Record(PopupType::MsgBox)->m_isClosing);
  Step(6);
  auto* box2 = m->GetPopup<UIMsgBox>(PopupType::MsgBox);
  ASSERT_EQ(box2, box);
  EXPECT_EQ(box2->info().m_msg, "second");
  // A flag left over from the first box would mark the second as closing while it is in use.
  EXPECT_FALSE(m->Record(PopupType::MsgBox)->m_isClosing);
}

TEST_F(UiTest, MessageBoxDressesItsYesNoPairPerRequest) {
  UIPopupManager* m = UIPopupManager::Instance();
  // Joins normal and pressed picture into one string, so a button with only one of the two swapped
  // fails the comparison.
  auto sprites = [](Button* b) {
    auto* image = b->gameObject()->GetComponent<Image>();
    return image->sprite().path + " / " + b->pressedSprite.path;
  };
  const std::string green = "UI/Sprites/btn_green / UI/Sprites/btn_green_pressed";
  const std::string red = "UI/Sprites/btn_red / UI/Sprites/btn_red_pressed";
  // The same pooled box serves each request in turn: a look or a text size
  // asked once does not stay for the next box.
  const struct {
    MsgBoxButtonStyle style;
    int fontSize;
    std::string yes, no;
  } cases[] = {
      {MsgBoxButtonStyle::InviteYes, 0, green, red},
      {MsgBoxButtonStyle::InviteNo, 84, red, green},
      {MsgBoxButtonStyle::InviteYes, 0, green, red},
  };
  // Learned from the first case, which must therefore ask for size 0, meaning the template's own.
  // The second case sets 84, and the third then shows that the template's size has come back.
  int templateSize = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.style));
    g_events.clear();
    MsgBoxInfo info;
    info.buttonType = MsgBoxButtonType::YesNo;
    info.m_msg = "m";
    info.m_event1 = [] { g_events.push_back("yes"); };
    info.m_event2 = [] { g_events.push_back("no"); };
    info.m_buttonStyle = c.style;
    info.m_msgFontSize = c.fontSize;
    m->ShowMsgBox(std::move(info));
    Step(20);
    auto* box = m->GetPopup<UIMsgBox>(PopupType::MsgBox);
    ASSERT_TRUE(box && box->buttonYes && box->buttonNo && box->labelContents);
    EXPECT_EQ(sprites(box->buttonYes), c.yes);
    EXPECT_EQ(sprites(box->buttonNo), c.no);
    if (!templateSize) templateSize = box->labelContents->fontSize;
    EXPECT_EQ(box->labelContents->fontSize, c.fontSize ? c.fontSize : templateSize);
    box->buttonYes->Press();  // the yes answer stays yes, whatever its look
    Step(6);
    EXPECT_EQ(g_events, std::vector<std::string>{"yes"});
  }
}

// The close control is expected in every row, also where the last argument of ShowMsgBox is false.
// The title alone decides about the band.
TEST_F(UiTest, MessageBoxHasItsCloseControlAlwaysAndTitleBandOnlyWithATitle) {
  ScreenManager::Instance();  // routes the back key
  UIPopupManager* m = UIPopupManager::Instance();
  auto no = [] { g_events.push_back("no"); };
  const struct {
    const char* what;
    std::function<void()> show;
    bool closeShown;
    bool titled;
  } cases[] = {
      {"text only", [m] { m->ShowMsgBox("m"); }, true, false},
      {"apply, no close",
       [m] {
         m->ShowMsgBox(
             "m", [] {}, false);
       },
       true, false},
      {"ok, close",
       [m] {
         m->ShowMsgBox(
             "t", "m", "OK", [] {}, true);
       },
       true, true},
      {"yes/no, no close",
       [m, no] {
         m->ShowMsgBox(
             "m", [] {}, no, false);
       },
       true, false},
      {"yes/no, close",
       [m, no] {
         m->ShowMsgBox(
             "t", "m", [] {}, no, true);
       },
       true, true},
  };
  // The panel picture of the first titled box. The fifth row must match it after the untitled
  // fourth row has taken the band away.
  std::string banded;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing closes the box between the rows, so each request lands on one that is already open
    // and has to undo what the previous row left.
    c.show();
    Step(20);
    auto* box = m->GetPopup<UIMsgBox>(PopupType::MsgBox);
    ASSERT_TRUE(box && box->goBtnClose && box->panelImage);
    EXPECT_EQ(box->goBtnClose->activeSelf(), c.closeShown);
    EXPECT_EQ(box->goTitle->activeSelf(), c.titled);
    // A box without a title has no empty title band; a titled one has it back.
    const std::string panel = box->panelImage->sprite().path;
    // Compares two truths: the panel shows its no-title picture exactly when the row has no title.
    EXPECT_EQ(panel == box->panelNoTitleSprite.path, !c.titled) << panel;
    if (c.titled && banded.empty()) banded = panel;
    if (c.titled) EXPECT_EQ(panel, banded);
  }
  // The back key answers "no", like the close control.
  g_events.clear();
  m->ShowMsgBox(
      "m", [] {}, no, false);
  Step(20);
  StepWith([] { Input::PressKey(Key::Escape); });
  StepWith([] { Input::ReleaseKey(Key::Escape); });
  Step(3);
  EXPECT_EQ(g_events, std::vector<std::string>{"no"});
  EXPECT_FALSE(m->IsShow(PopupType::MsgBox));
}

// Two runs share one overlay, which counts them. The first to finish must not take the background
// away from the other; only when the count is back to 0 does it go.
TEST_F(UiTest, OverlappingShieldedRunsShowBackgroundOnce) {
  bool done1 = false, done2 = false;
  // The lambda captures nothing and takes the flag as a parameter, because parameters are copied
  // into the coroutine while captures are not. The two flags must outlive the runs, and both runs
  // end before the test does.
  auto wait = [](bool* flag) -> Task {
    while (!*flag) co_await NextFrame{};
  };
  TransparentLoading::Process(true, wait(&done1));
  TransparentLoading::Process(true, wait(&done2));
  TransparentLoading* overlay = TransparentLoading::instance();
  EXPECT_EQ(overlay->runningLoadings, 2);
  EXPECT_EQ(overlay->blockInputs, 2);
  GameObject* bg = overlay->bgImage->gameObject();
  Step();
  EXPECT_TRUE(bg->activeInHierarchy());
  done1 = true;
  Step(2);
  EXPECT_TRUE(bg->activeInHierarchy());
  done2 = true;
  Step(2);
  EXPECT_EQ(overlay->runningLoadings, 0);
  EXPECT_FALSE(bg->activeSelf());
}

TEST_F(UiTest, InstantTaskStillGetsAFullFadeInTwoBlackFramesAndAFullFadeOut) {
  // The co_return makes it a coroutine that is over without waiting for a single frame, the
  // shortest task the fade can get.
  auto instant = []() -> Task { co_return; };
  FadeLoading::Process(instant());
  Image* bg = FadeLoading::instance()->bgImage;
  int rising = 0, black = 0, falling = 0;
  float last = 0;
  // Ends once the picture is clear again after falling; the 60 frames are only a cap in case that
  // never comes.
  for (int i = 0; i < 60 && !(falling > 0 && bg->color.a == 0); ++i) {
    Step();
    float a = bg->color.a;
    // Tested first, so the step that reaches full black counts as black and not as rising. A fade
    // of 0.2 s is 12 steps: 11 rising plus that one on the way in, but 12 falling on the way out,
    // the last of them reaching 0. Frames without a change below full black are not counted.
    if (a >= 1)
      ++black;
    else if (a > last)
      ++rising;
    else if (a < last)
      ++falling;
    last = a;
  }
  // 0.2 s each way at 60 frames a second, black while the task and its two end-of-frame points run.
  EXPECT_NEAR(rising, 11, 1);
  EXPECT_GE(black, 2);
  EXPECT_NEAR(falling, 12, 1);
  EXPECT_TRUE(FadeLoading::IsIdle());
}

// Title and Lobby are set without a frame between them, so the second change arrives before the
// fade for the first is over. The screen must stay covered until Lobby is in place, and Title must
// not be left behind.
TEST_F(UiTest, ScreenChangeOrderAndFadeCoversTwoQuickSets) {
  TimeHolds::Take(TimeHold::Pause, 0);  // paused: the fade runs on unscaled time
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
    FadeLoading* fade = FadeLoading::instance();
    if (fade->shouldLoading) sawBlack = true;
    // Counts only after black was first seen and while a run is still open: a background switched
    // off in that span would show the change half done.
    if (sawBlack && fade->runningLoadings > 0 && !fade->bgImage->gameObject()->activeSelf()) liftedEarly = true;
  }
  EXPECT_TRUE(sawBlack);
  EXPECT_FALSE(liftedEarly);
  EXPECT_TRUE(FadeLoading::IsIdle());
  EXPECT_EQ(sm->Get(ScreenState::Intro), nullptr);
  EXPECT_EQ(sm->Get(ScreenState::Title), nullptr);
  ASSERT_NE(sm->Get(ScreenState::Lobby), nullptr);
  EXPECT_EQ(sm->current(), sm->Get(ScreenState::Lobby));
  // An assertion that fails above skips this line, but UiFixture::SetUp resets the holds, so the
  // pause does not reach the next test.
  TimeHolds::Release(TimeHold::Pause);
}

// The log pins the order of a change: old screen's exit, new screen made and handed to the
// callback, its loading, its enter. The last step sets Game while Game is showing, which must go
// through the whole cycle again.
TEST_F(UiTest, ScreenChangeRunsOldExitBeforeTheNewScreenExists) {
  ProbeScreenPackage package({ScreenState::Intro, ScreenState::Title, ScreenState::Game});
  ScreenManager* sm = ScreenManager::Instance();
  std::vector<ProbeScreen*> handed;
  auto made = [&handed, sm](ProbeScreen* s) {
    // Registered, and alone: the old screen is gone before the new one is made.
    g_events.push_back("new " + s->gameObject()->name() + " loaded " + std::to_string(sm->loadedCount()));
    handed.push_back(s);
  };
  sm->Set<ProbeScreen>(ScreenState::Intro, made);
  // Enough for a whole change: the fade takes 12 frames each way, with a few black ones between
  // for the exchange and the loading.
  Step(40);
  sm->Set<ProbeScreen>(ScreenState::Title, made);
  Step(40);
  sm->Set<ProbeScreen>(ScreenState::Game, made);
  Step(40);
  sm->Set<ProbeScreen>(ScreenState::Game, made);     // retry
  EXPECT_EQ(sm->Get<ProbeScreen>(), handed.back());  // until the fade covers the screen
  Step(40);
  EXPECT_EQ(g_events, (std::vector<std::string>{"new IntroScreen loaded 1", "loading IntroScreen", "enter IntroScreen",
                                                "exit IntroScreen", "new TitleScreen loaded 1", "loading TitleScreen",
                                                "enter TitleScreen", "exit TitleScreen", "new GameScreen loaded 1",
                                                "loading GameScreen", "enter GameScreen", "exit GameScreen",
                                                "new GameScreen loaded 1", "loading GameScreen", "enter GameScreen"}));
  ASSERT_EQ(handed.size(), 4u);
  EXPECT_EQ(handed[2], handed[3]);  // the pool hands the returned game screen back
  EXPECT_EQ(sm->current(), handed[3]);
  EXPECT_EQ(sm->loadedCount(), 1u);
}

// Takes a screen away in both direct ways, Remove and Clear, neither of which needs a frame to
// take effect. Each causes one exit, hence two flags, and both must say that the screen could
// still be found.
TEST_F(UiTest, ScreensAreStillRegisteredDuringTheirOnExit) {
  ProbeScreenPackage package({ScreenState::Intro, ScreenState::Title});
  ScreenManager* sm = ScreenManager::Instance();
  sm->Set(ScreenState::Intro);
  Step(40);
  ASSERT_NE(sm->Get(ScreenState::Intro), nullptr);
  EXPECT_TRUE(sm->Remove(ScreenState::Intro));
  EXPECT_EQ(sm->Get(ScreenState::Intro), nullptr);
  sm->Set(ScreenState::Title);
  Step(40);
  ASSERT_NE(sm->Get(ScreenState::Title), nullptr);
  sm->Clear(false);
  EXPECT_EQ(sm->Get(ScreenState::Title), nullptr);
  EXPECT_EQ(sm->loadedCount(), 0u);
  EXPECT_EQ(g_exitFoundSelf, (std::vector<bool>{true, true}));
}

// The content is 2000 high in a view of 400, so its offset runs from 0 at the top to 1600 at the
// bottom, and the normalized position from 0 to 1.
TEST_F(UiTest, ScrollListDragsWithThePointerKeepsItsSpeedAndSpringsBack) {
  const Template* t = Parse(R"({"name":"Root","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},{"type":"Canvas"},{"type":"CanvasScaler"}],
    "children":[{"name":"View","components":[{"type":"RectTransform","size":[720,400]},
        {"type":"Image","color":"#202020"},{"type":"RectMask"},{"type":"ScrollList","content":"View/Content"}],
      "children":[{"name":"Content","components":[
        {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,2000]}]}]}]})",
                            "scroll");
  GameObject* root = t->Instantiate();
  auto* list = root->transform()->Find("View")->gameObject()->GetComponent<ScrollList>();
  auto* content = root->transform()->Find("View/Content")->gameObject()->GetComponent<RectTransform>();
  Step();
  auto drag = [this](float fromY, float step, int frames) {
    StepWith([fromY] { Input::PointerDown({360, fromY}); });
    for (int i = 1; i <= frames; ++i) StepWith([=] { Input::PointerMove({360, fromY + step * float(i)}); });
    // Released where the last move ended, so the release adds no travel of its own.
    StepWith([=] { Input::PointerUp({360, fromY + step * float(frames)}); });
  };

  // Up by 20 px a frame for 10 frames: the content follows (less the drag threshold) ...
  drag(600, 20, 10);
  float atRelease = content->anchoredPosition().y;
  EXPECT_GT(atRelease, 150);
  EXPECT_LE(atRelease, 200);
  // The pointer moved 20 px a frame, 1200 a second at 60 frames; the list must keep at least half
  // of that on release.
  EXPECT_GT(list->velocity(), 600);
  // ... then coasts on, slowing down, and stops.
  Step(10);
  float coasted = content->anchoredPosition().y;
  EXPECT_GT(coasted, atRelease + 50);
  Step(240);
  EXPECT_EQ(list->velocity(), 0);
  float rest = content->anchoredPosition().y;
  Step(10);
  EXPECT_EQ(content->anchoredPosition().y, rest);
  // Stopping short of the end shows that the coasting slowed down by itself and was not cut off by
  // the limit.
  EXPECT_LT(rest, 1600);  // 2000 of content in a 400 view

  // Dragged down past the top it follows at half pace, then springs back to the top.
  list->SetNormalizedPosition(0);
  drag(600, -30, 10);
  // The pointer travels 300 px down; half of that is 150, and the drag threshold takes off a
  // little more.
  EXPECT_LT(content->anchoredPosition().y, -100);
  EXPECT_GT(content->anchoredPosition().y, -150);
  Step(60);
  EXPECT_EQ(content->anchoredPosition().y, 0);
  EXPECT_EQ(list->normalizedPosition(), 0);

  // Flung far past the bottom it ends at the bottom.
  drag(450, 80, 10);
  Step(300);
  EXPECT_EQ(content->anchoredPosition().y, 1600);
  EXPECT_EQ(list->normalizedPosition(), 1);
  GameObject::Destroy(root);
}

// A horizontal list of buttons, 720 wide with 2000 of content: what a press
// on a button becomes depends on how far the pointer moves.
TEST_F(UiTest, HorizontalScrollListDragScrollsAndATapStaysATap) {
  const Template* t = Parse(R"({"name":"Root","components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},{"type":"Canvas"},{"type":"CanvasScaler"}],
    "children":[{"name":"View","components":[{"type":"RectTransform","size":[720,300]},
        {"type":"Image","color":"#202020"},{"type":"RectMask"},{"type":"ScrollList","content":"View/Content","horizontal":true}],
      "children":[{"name":"Content","components":[
        {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,1],"pivot":[0,0.5],"size":[2000,0]}],
        "children":[{"name":"Item","position":[100,0],"components":[{"type":"RectTransform","anchorMin":[0,0.5],
          "anchorMax":[0,0.5],"size":[180,200]},{"type":"Image","color":"#ffffff"},{"type":"Button"}]}]}]}]})",
                            "hscroll");
  GameObject* root = t->Instantiate();
  auto* list = root->transform()->Find("View")->gameObject()->GetComponent<ScrollList>();
  auto* content = root->transform()->Find("View/Content")->gameObject()->GetComponent<RectTransform>();
  auto* button = root->transform()->Find("View/Content/Item")->gameObject()->GetComponent<Button>();
  int clicks = 0;
  // The listener and the change callback below hold references to locals of this test, so the list
  // and its button are destroyed before those go.
  button->AddListener([&clicks] { ++clicks; });
  std::vector<float> changes;
  list->onValueChanged = [&changes](float v) { changes.push_back(v); };
  Step();
  // Measured after a frame and with the list at its start. Scrolling moves the button away from
  // this point, which is why each case first sets the position back to 0.
  Rect r = button->gameObject()->GetComponent<RectTransform>()->screenRect();
  const Vec2 onButton = {r.x + r.width / 2, r.y + r.height / 2};
  // A press moved `dx` pixels a frame for `frames` frames, then released.
  auto press = [&](float dx, int frames) {
    StepWith([=] { Input::PointerDown(onButton); });
    // With 0 frames there is no move at all, just a press and a release on the same spot: the
    // plain tap.
    for (int i = 1; i <= frames; ++i) StepWith([=] { Input::PointerMove({onButton.x + dx * float(i), onButton.y}); });
    StepWith([=] { Input::PointerUp({onButton.x + dx * float(frames), onButton.y}); });
  };

  struct Case {
    const char* note;
    float dx;
    int frames;
    int clicks;     // clicks the press added
    bool scrolled;  // the content moved left
  };
  // The tremble adds up to 6 px and must still click without moving the content. The drag covers
  // 240 px, so it scrolls and the release must not click.
  const Case cases[] = {
      {"a tap", 0, 0, 1, false},
      {"a tremble under the drag threshold", 2, 3, 1, false},
      {"a drag to the left starting on the button", -30, 8, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    list->SetNormalizedPosition(0);
    Step();
    const int before = clicks;
    press(c.dx, c.frames);
    EXPECT_EQ(clicks - before, c.clicks);
    if (c.scrolled) {
      EXPECT_LT(content->anchoredPosition().x, -150);
    } else {
      EXPECT_EQ(content->anchoredPosition().x, 0);
    }
  }
  // It coasts on after the drag and stops at the right end, never past it.
  Step(300);
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_GE(content->anchoredPosition().x, -1280);
  EXPECT_FALSE(changes.empty());

  // The wheel: a notch away moves on by wheelStep, clamped to the ends.
  list->SetNormalizedPosition(0);
  // The move puts the pointer over the list in the same frame, and it stays there for the wheel
  // turns that follow. One notch is 120 px here and takes effect at once.
  StepWith([=] { Input::PointerMove(onButton); Input::Wheel(1); });
  EXPECT_EQ(content->anchoredPosition().x, -120);
  // Five notches back would be 600 px from an offset of -120, so the start holds it at 0.
  StepWith([=] { Input::Wheel(-5); });
  EXPECT_EQ(content->anchoredPosition().x, 0);
  // A hundred notches ask for 12000 px; the end holds it at -1280, the 720 of the view less the
  // 2000 of content.
  StepWith([=] { Input::Wheel(100); });
  EXPECT_EQ(content->anchoredPosition().x, -1280);
  EXPECT_EQ(list->normalizedPosition(), 1);
  // The callback gets the normalized position, and its last call must carry the final, clamped
  // value.
  EXPECT_EQ(changes.back(), 1);
  GameObject::Destroy(root);
}

}  // namespace
