// The intro, title and ending screens on the real engine, booted from the
// shipped package: consent, the back key, the data reset, the first
// session and the ending.
#include "EngineFixture.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "app/Game.h"
#include "app/StartScene.h"
#include "core/GameObjectExtensions.h"
#include "core/LaunchOptions.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/TimeHolds.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "run/BattleManager.h"
#include "screens/EndingScreen.h"
#include "screens/IntroScreen.h"
#include "screens/TitleScreen.h"
#include "services/AdsManager.h"
#include "services/DesktopAnalyticsService.h"
#include "services/PlatformServices.h"
#include "tools/AutoMenuPlayer.h"
#include "ui/FadeLoading.h"
#include "ui/ScreenManager.h"
#include "ui/UIMsgBox.h"
#include "ui/UIPopupManager.h"

namespace {

class FramingScreensTest : public EngineFixture {
 protected:
  void SetUp() override {
    TableManager::DestroyInstanceForTests();
    PlatformServices::ResetToDesktop();
    AdsManager::NPA = -1;
    LaunchOptions::Get().lang = "en";
    EngineFixture::SetUp();
    Game::Install(*engine, LaunchOptions::Get());
    TimeHolds::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    TableManager::DestroyInstanceForTests();
    LaunchOptions::Get().lang.clear();
    PlatformServices::ResetToDesktop();
  }
  void BeforeInit(Engine& e) override { Game::InstallEarlySystems(e); }

  void Boot() {
    StartScene* boot = GameObject::Create("StartScene")->AddComponent<StartScene>();
    for (int i = 0; i < 120 && !boot->finished(); ++i) Step();
    ASSERT_TRUE(boot->finished());
    // The boot's change to the intro has finished: a test's own change does not overlap it.
    ASSERT_NE(WaitFor<IntroScreen>(ScreenState::Intro), nullptr);
  }
  ScreenBase* Current() const { return ScreenManager::Instance()->current(); }
  // Steps until `done` holds, at most `frames` frames; false if it never did.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Steps until `state`'s screen is current and has entered (no fade left).
  template <class T>
  T* WaitFor(ScreenState state, int frames = 120) {
    T* screen = nullptr;
    StepUntil(
        [&] {
          screen = dynamic_cast<T*>(ScreenManager::Instance()->Get(state));
          return screen && Current() == screen && !FadeRunning();
        },
        frames);
    return screen;
  }
  static bool FadeRunning();
  // A touch on the centre of `button`, through the engine's input, lifted a frame later.
  void Tap(GameObject* button) {
    ASSERT_NE(button, nullptr);
    Rect r = button->GetComponent<RectTransform>()->screenRect();
    Vec2 at = {r.x + r.width / 2, r.y + r.height / 2};
    engine->onFrameInput = [at](uint64_t) { Input::PointerDown(at); };
    Step();
    engine->onFrameInput = [at](uint64_t) { Input::PointerUp(at); };
    Step();
    engine->onFrameInput = nullptr;
  }
  void PressBack() {
    engine->onFrameInput = [](uint64_t) { Input::PressKey(Key::Escape); };
    Step();
    engine->onFrameInput = [](uint64_t) { Input::ReleaseKey(Key::Escape); };
    Step();
    engine->onFrameInput = nullptr;
  }
  UIMsgBox* OpenBox() const {
    auto* popups = UIPopupManager::Instance();
    return popups->IsShow(PopupType::MsgBox) ? popups->GetPopup<UIMsgBox>(PopupType::MsgBox) : nullptr;
  }
  // The message box settled (scaled in) and showing `text`.
  UIMsgBox* WaitForBox(const std::string& text) {
    UIMsgBox* box = nullptr;
    StepUntil([&] { return (box = OpenBox()) && box->info().m_msg == text; }, 60);
    Step(30);
    return box;
  }
  static GameObject* YesButton(UIMsgBox* box) { return box->labelYes->gameObject()->parent(); }
  static GameObject* NoButton(UIMsgBox* box) { return box->labelNo->gameObject()->parent(); }
  std::vector<std::string> AnalyticsEvents() {
    std::string text;
    std::vector<std::string> out;
    if (!Files::ReadFile(DesktopAnalyticsService::FilePath(), text, Files::MaxContentBytes)) return out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).at("event"));
    return out;
  }
  void UseLanguage(LocalString::Language lang) { LocalString::ForceInitialize(lang); }
};

bool FramingScreensTest::FadeRunning() { return !FadeLoading::IsIdle(); }

TEST_F(FramingScreensTest, ConsentIsAskedOnceAndTheAnswerIsRemembered) {
  struct Case {
    bool yes;
    int stored;
  } cases[] = {{true, 0}, {false, 1}};
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes ? "yes" : "no");
    Prefs::DeleteAll();
    AdsManager::NPA = -1;
    ScreenManager::Instance()->Set(ScreenState::Title);
    ASSERT_NE(WaitFor<TitleScreen>(ScreenState::Title), nullptr);
    UIMsgBox* box = WaitForBox(LocalString::Get("text_gdpr"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->info().m_title.empty());
    EXPECT_EQ(AdsManager::NPA, -1);  // advertising waits for the answer
    Tap(c.yes ? YesButton(box) : NoButton(box));
    EXPECT_EQ(Prefs::GetInt(TitleScreen::PrefAdsGdpr, -1), c.stored);
    EXPECT_EQ(AdsManager::NPA, c.stored);

    // The next start uses the stored answer without asking.
    AdsManager::NPA = -1;
    ScreenManager::Instance()->Set(ScreenState::Title);
    ASSERT_NE(WaitFor<TitleScreen>(ScreenState::Title), nullptr);
    Step(30);
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(AdsManager::NPA, c.stored);
  }
}

TEST_F(FramingScreensTest, KoreanHindiChineseAndJapanesePlayersAreNotAsked) {
  Boot();
  for (auto lang :
       {LocalString::Language::ko, LocalString::Language::hi, LocalString::Language::tw, LocalString::Language::jp}) {
    SCOPED_TRACE(int(lang));
    UseLanguage(lang);
    AdsManager::NPA = -1;
    ScreenManager::Instance()->Set(ScreenState::Title);
    ASSERT_NE(WaitFor<TitleScreen>(ScreenState::Title), nullptr);
    Step(30);
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(AdsManager::NPA, 0);
    EXPECT_FALSE(Prefs::HasKey(TitleScreen::PrefAdsGdpr));
  }
}

TEST_F(FramingScreensTest, TheBackKeyDoesNothingOnIntroTitleAndEnding) {
  Boot();
  UseLanguage(LocalString::Language::ko);  // no consent box on the title
  for (ScreenState state : {ScreenState::Intro, ScreenState::Title, ScreenState::Ending}) {
    SCOPED_TRACE(int(state));
    ScreenManager::Instance()->Set(state);
    ASSERT_TRUE(StepUntil([&] { return ScreenManager::Instance()->Get(state) && !FadeRunning(); }, 120));
    ScreenBase* screen = Current();
    PressBack();
    Step(20);
    EXPECT_EQ(Current(), screen);
    EXPECT_TRUE(FadeLoading::IsIdle());
    EXPECT_EQ(UIPopupManager::Instance()->PopupCount(), 0);
  }
}

TEST_F(FramingScreensTest, TheDataResetDeletesEveryPreferenceAndRestartsAtTheIntro) {
  Boot();
  Prefs::SetInt(TitleScreen::PrefAdsGdpr, 0);
  Prefs::SetString("User_Data", R"({"id":""})");
  Prefs::SetInt("Language", 3);
  Prefs::SetFloat("SOUND_VOL_BGM", 0.7f);
  ScreenManager::Instance()->Set(ScreenState::Title);
  auto* title = WaitFor<TitleScreen>(ScreenState::Title);
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->goReset->activeSelf());  // the title hides the reset button

  // "No" keeps everything.
  title->OnResetData();
  const std::string text = "Delete all your login infomation. \n Do you want to delete?";
  UIMsgBox* box = WaitForBox(text);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->info().m_title.empty());
  Tap(NoButton(box));
  Step(30);
  EXPECT_TRUE(Prefs::HasKey("User_Data"));
  EXPECT_EQ(Current(), title);

  title->OnResetData();
  box = WaitForBox(text);
  ASSERT_NE(box, nullptr);
  Tap(YesButton(box));
  for (const char* key : {"ADS_GDPR", "User_Data", "Language", "SOUND_VOL_BGM"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  ASSERT_NE(WaitFor<IntroScreen>(ScreenState::Intro), nullptr);
  ASSERT_TRUE(Prefs::Save());
  std::string stored;
  ASSERT_TRUE(Files::ReadFile(Prefs::FilePath(), stored, Files::MaxPrefsBytes));
  EXPECT_TRUE(nlohmann::json::parse(stored).empty()) << stored;
}

TEST_F(FramingScreensTest, TheIntroPlaysTheLogoAndEverySceneThenTheTitle) {
  Boot();
  // The film in a third of the frames: only the order of events matters here.
  TimeHolds::Take(TimeHold::Developer, 3);
  auto* intro = WaitFor<IntroScreen>(ScreenState::Intro);
  ASSERT_NE(intro, nullptr);
  ASSERT_GE(intro->sceneList.size(), 5u);
  ASSERT_EQ(intro->goLogo.size(), 2u);
  EXPECT_TRUE(intro->goLogo[0]->activeSelf());  // English: the first language group
  EXPECT_FALSE(intro->goLogo[1]->activeSelf());
  EXPECT_TRUE(intro->sceneList[0]->activeSelf());
  EXPECT_FALSE(intro->skipObj->activeSelf());

  // Each scene in turn, exactly one shown; the skip button once the logo ended.
  std::vector<int> order = {0};
  ASSERT_TRUE(StepUntil(
      [&] {
        if (Current() != intro) return true;
        int shown = 0;
        for (GameObject* s : intro->sceneList) shown += s->activeSelf();
        EXPECT_LE(shown, 1);
        if (intro->sceneCount != order.back()) {
          order.push_back(intro->sceneCount);
          EXPECT_TRUE(intro->skipObj->activeSelf());
        }
        return false;
      },
      60 * 40));
  std::vector<int> expected;
  for (int i = 0; i <= int(intro->sceneList.size()); ++i) expected.push_back(i);
  EXPECT_EQ(order, expected);
  EXPECT_NE(WaitFor<TitleScreen>(ScreenState::Title), nullptr);
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"intro_start"});
}

// A fresh data folder, the built-in menu player: the logo, a skip, the
// consent question answered yes, start: the tutorial run, never the lobby.
TEST_F(FramingScreensTest, AFirstSessionGoesFromTheIntroThroughTheTitleIntoTheTutorialRun) {
  AutoMenuPlayer::Install(*engine);
  Boot();
  std::vector<ScreenState> visited;
  bool consentShown = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (ScreenState s : {ScreenState::Intro, ScreenState::Title, ScreenState::Lobby, ScreenState::Game})
          if (ScreenBase* screen = ScreenManager::Instance()->Get(s);
              screen && screen == Current() && (visited.empty() || visited.back() != s))
            visited.push_back(s);
        if (UIMsgBox* box = OpenBox()) consentShown |= box->info().m_msg == LocalString::Get("text_gdpr");
        return !visited.empty() && visited.back() == ScreenState::Game && FadeLoading::IsIdle();
      },
      60 * 20));
  EXPECT_EQ(visited, (std::vector<ScreenState>{ScreenState::Intro, ScreenState::Title, ScreenState::Game}));
  EXPECT_TRUE(consentShown);
  EXPECT_EQ(Prefs::GetInt(TitleScreen::PrefAdsGdpr, -1), 0);
  EXPECT_EQ(BattleManager::Instance()->CurrentStageIndex(), TitleScreen::TutorialStage);
  // The player skipped the story: far sooner than the whole film.
  EXPECT_LT(Time::time(), 12.0f);

  // The events of the session so far, each a JSON line, in order: the run
  // adds its tutorial events after these.
  std::vector<std::string> events = AnalyticsEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "intro_start");
  const std::vector<std::string> tutorial = {"tutorial_01", "tutorial_02", "tutorial_03", "tutorial_04", "tutorial_05"};
  for (size_t i = 1; i < events.size(); ++i) {
    if (i - 1 < tutorial.size())
      EXPECT_EQ(events[i], tutorial[i - 1]);
    else
      EXPECT_TRUE(events[i] == "tutorial_06" || events[i] == "tutorial_07") << events[i];
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), "game_start"), 0);
}

TEST_F(FramingScreensTest, WithSavedDataTheTitleStartsTheLobbyAndLogsGameStart) {
  Boot();
  Prefs::SetInt(TitleScreen::PrefAdsGdpr, 0);
  Prefs::SetString("User_Data", R"({"id":"","user_data":{}})");
  ScreenManager::Instance()->Set(ScreenState::Title);
  auto* title = WaitFor<TitleScreen>(ScreenState::Title);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(OpenBox(), nullptr);
  Tap(GameObjectExtensions::FindByName(title->gameObject(), "Start"));
  EXPECT_NE(WaitFor<ScreenBase>(ScreenState::Lobby), nullptr);
  EXPECT_EQ(ScreenManager::Instance()->Get(ScreenState::Game), nullptr);
  std::vector<std::string> events = AnalyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "game_start"), 1);
}

// What the game screen does after the result of the final stage: the
// ending plays its scenes, then the coming-soon notice and continue lead
// to the lobby, with no popup or advertisement on the way.
TEST_F(FramingScreensTest, TheFinalStageLeadsThroughTheEndingToTheLobby) {
  Boot();
  // A player at the ending has long done the lobby tutorial (its first house level).
  AccountManager::Instance()->SetHouseLevel(1, 1);
  HousingManager::Instance()->LoadHousingLevelBySaveData();
  TimeHolds::Take(TimeHold::Developer, 3);  // the film in a third of the frames
  EndingScreen::ShowAfterFinalStage();
  auto* ending = WaitFor<EndingScreen>(ScreenState::Ending, 60);
  ASSERT_NE(ending, nullptr);
  ASSERT_GE(ending->sceneList.size(), 3u);
  EXPECT_TRUE(ending->sceneList[0]->activeSelf());
  EXPECT_FALSE(ending->buttonObj->activeSelf());
  EXPECT_FALSE(ending->comingSoonObj->activeSelf());
  EXPECT_FALSE(ending->unlockObj->activeSelf());
  GameObject* skip = GameObjectExtensions::FindByName(ending->gameObject(), "Skip");
  ASSERT_NE(skip, nullptr);
  EXPECT_TRUE(skip->activeInHierarchy());

  const int last = int(ending->sceneList.size()) - 1;
  ASSERT_TRUE(StepUntil([&] { return ending->buttonObj->activeSelf(); }, 60 * 30));
  EXPECT_EQ(ending->sceneCount, last);
  EXPECT_TRUE(ending->sceneList[last]->activeSelf());  // the last scene stays
  EXPECT_TRUE(ending->comingSoonObj->activeSelf());
  EXPECT_FALSE(skip->activeInHierarchy());  // nothing is left to skip
  EXPECT_EQ(AutoMenuPlayer::FindTarget(), ending->buttonObj);
  Tap(ending->buttonObj);
  EXPECT_NE(WaitFor<ScreenBase>(ScreenState::Lobby), nullptr);
  EXPECT_EQ(UIPopupManager::Instance()->PopupCount(), 0);
}

TEST_F(FramingScreensTest, SkippingTheEndingShowsTheUnlockNoticeWithItsOwnContinue) {
  Boot();
  EndingScreen::ShowAfterFinalStage();
  auto* ending = WaitFor<EndingScreen>(ScreenState::Ending, 60);
  ASSERT_NE(ending, nullptr);
  Step(60);
  GameObject* skip = GameObjectExtensions::FindByName(ending->gameObject(), "Skip");
  Tap(skip);
  for (GameObject* scene : ending->sceneList) EXPECT_FALSE(scene->activeSelf());
  EXPECT_FALSE(ending->comingSoonObj->activeSelf());
  EXPECT_TRUE(ending->unlockObj->activeSelf());
  EXPECT_FALSE(skip->activeInHierarchy());
  Tap(AutoMenuPlayer::FindTarget());
  EXPECT_NE(WaitFor<ScreenBase>(ScreenState::Lobby), nullptr);
}

}  // namespace
