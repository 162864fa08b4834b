// The run's hand-offs to the screen that shows it, through a recording
// BattleView: the shipped package is seen through a copy of its folder tree
// of links in which only the game screen's template is a fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "platform/Prefs.h"
#include "platform/TemplateRegistry.h"
#include "run/BattleView.h"
#include "run/RunView.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenMotion.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the game screen: the run calls it as a BattleView, while ScreenManager creates it
// as a screen from the fixture template. Frequent calls are only counted, and the others are kept
// as text in the order they came, so tests can look for one or check which was first. The engine
// constructs it, so tests reach it through the static pointer.
class RecordingView : public ScreenBase, public BattleView {
 public:
  static inline RecordingView* last = nullptr;
  RecordingView() { last = this; }
  ~RecordingView() override {
    // Clears the pointer only if it is still this view's, since a newer view may have been
    // constructed before this one is destroyed.
    if (last == this) last = nullptr;
  }

  void RefreshDistance() override { ++distanceRefreshes; }
  void RefreshTop() override { ++topRefreshes; }
  void SetItemEffect(ActorBase::ObjectType type, bool isOn, bool invincible) override {
    calls.push_back(std::string("SetItemEffect ") + ActorBase::ObjectTypeName(type) + (isOn ? " on" : " off") +
                    (invincible ? " invincible" : ""));
    // As the game screen does: the end of the shield goes to the player.
    if (type == ActorBase::ObjectType::shield && !isOn)
      if (Actor* p = BattleManager::Instance()->Player()) p->SetShield(false, invincible);
  }
  void SetFeverEffect(bool on) override { calls.push_back(on ? "SetFeverEffect on" : "SetFeverEffect off"); }
  void ForceQuitEffect() override { calls.push_back("ForceQuitEffect"); }
  void CameraShake(float) override { ++shakes; }
  void ScreenFlash() override { ++flashes; }
  void SetTutorialEvent(int eventType) override { calls.push_back("SetTutorialEvent " + std::to_string(eventType)); }
  void PopupBattleResult(const BattleResultData& data, bool isClearStage) override {
    results.push_back(data);
    cleared.push_back(isClearStage);
  }
  // Reports the offer as shown but drops the callback, so no answer ever reaches the run.
  bool ShowReviveOffer(std::function<void(int)>) override {
    ++offers;
    return true;
  }
  void ShowInGameTalkBox(int eventType) override { calls.push_back("ShowInGameTalkBox " + std::to_string(eventType)); }
  bool IsTalkBoxShown() const override { return false; }

  int distanceRefreshes = 0, topRefreshes = 0, shakes = 0, flashes = 0, offers = 0;
  std::vector<std::string> calls;
  std::vector<BattleResultData> results;
  std::vector<bool> cleared;
};

// Mirrors `from` under `to` with links, except the one file `replaced`,
// which gets `text`.
void MirrorWith(const fs::path& from, const fs::path& to, const fs::path& replaced, const std::string& text) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    fs::path target = to / e.path().filename();
    fs::path rel = fs::relative(e.path(), from);
    if (e.path() == replaced) {
      std::ofstream(target) << text;
    } else if (e.is_directory() && replaced.string().rfind(e.path().string() + "/", 0) == 0) {
      // Only folders on the way to the replaced file are made for real, here Resources, UI and
      // Prefab. The slash added to the prefix keeps a folder whose name merely begins another's
      // from matching.
      MirrorWith(e.path(), target, replaced, text);
    } else {
      // Everything else is one link, whole folders included, so nothing is copied and the shipped
      // files stay as they are.
      fs::create_symlink(e.path(), target);
    }
  }
}

// Runs battles on stages of its own with the recording view as the game screen. The tests drive
// the run through battle() and player(), step frames, and then read what reached the view.
class ViewTest : public BattleFixture {
 protected:
  void Configure(EngineOptions& o) override {
    package = dataDir + "-package";
    // A folder left by an interrupted run has to go first, because creating a link over an
    // existing name throws.
    fs::remove_all(package);
    fs::path real = fs::canonical(GAME_PACKAGE_DIR);
    MirrorWith(real, package, real / "Resources/UI/Prefab/GameScreen.json",
               R"({"name": "GameScreen", "components": [{"type": "RecordingView"}]})");
    o.packageDir = package;
  }
  void SetUp() override {
    BattleFixture::SetUp();
    // The component type must be registered before the game screen is added, because the fixture
    // template names it. Adding the screen constructs the view, which sets the pointer read below.
    TemplateRegistry::Get().RegisterSet("ViewTest",
                                        [] { TemplateRegistry::Get().Register<RecordingView>("RecordingView"); });
    TableManager* t = TableManager::Instance();
    // The stages that the tests start by number, 9901, 9904 and 9905, are defined here, so their
    // results do not depend on the shipped stage rows.
    AddRows(t->stageList,
            "990101,9901,9901,0.0,0.0,9990,0,0,1,0\n"
            "990401,9904,9904,0.0,6.0,9990,0,0,1,0\n"
            "990501,9905,9905,0.0,4.0,9990,0,0,1,0\n"
            "990502,9905,9905,4.0,0.0,9990,0,3,1,0\n");
    AddRows(t->stage_balanceList,
            "990101,9901,0.0,0.0,0.0,1.0\n990401,9904,0.0,0.0,0.0,1.0\n990501,9905,0.0,0.0,0.0,1.0\n");
    AddRows(t->patternList, "999001,9990,100.0,0,0,0\n");
    Groups();
    ASSERT_NE(ScreenManager::Instance()->Add(ScreenState::Game, false), nullptr);
    view = RecordingView::last;
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    BattleFixture::TearDown();
    // The mirror is removed after the base teardown, which may still need the package. Removing a
    // link leaves its target alone.
    fs::remove_all(package);
  }

  // Checks the condition before each step and once more after the last, so a condition met on the
  // final frame counts. With 0 frames it only checks. It returns as soon as the condition holds,
  // without stepping further.
  template <class F>
  bool StepUntil(F done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::string package;
  RecordingView* view = nullptr;
};

TEST_F(ViewTest, ADeathWithoutAnAdvertisementEndsTheRunWithItsResult) {
  StartRun(9901);
  EXPECT_EQ(battle()->ExtraLifeCount(), BattleManager::MaxAdsRetryCount);
  battle()->AddGold(40);
  Step(60);
  EXPECT_GT(view->distanceRefreshes, 55);
  battle()->SpawnEnemy(1, 101, 0);
  ASSERT_TRUE(StepUntil([&] { return player()->IsDead(); }, 240));
  // Half a second after the death is too early for a result; the next wait allows one more second
  // for it.
  Step(30);
  EXPECT_TRUE(view->results.empty()) << "a second passes before the offer or the result";
  ASSERT_TRUE(StepUntil([&] { return !view->results.empty(); }, 60));
  EXPECT_EQ(view->offers, 0) << "no advertisement is available";
  // The remaining revives drop from the maximum to 0 when none can be offered.
  EXPECT_EQ(battle()->ExtraLifeCount(), 0);
  const BattleResultData& r = view->results.front();
  EXPECT_FALSE(view->cleared.front());
  EXPECT_EQ(r.TotalScore, battle()->StageScore());
  EXPECT_EQ(r.BonusCoin, battle()->GetBonusCoin());
  // The collected coins include the bonus: the 40 added above plus whatever the run grants.
  EXPECT_EQ(r.GetCoin, 40 + r.BonusCoin);
  EXPECT_EQ(r.Distance, int(battle()->MovedDistance()));
  EXPECT_GT(r.Distance, 3);
}

TEST_F(ViewTest, ShakesAndTheCrashFlashFollowTheScreenMotionSwitch) {
  for (bool motion : {true, false}) {
    ScreenMotion::SetEnabled(motion);
    // Both passes share one view, so the counters start again from zero for each.
    view->shakes = view->flashes = 0;
    StartRun(9901);
    battle()->SpawnEnemy(1, 101, 0);
    ASSERT_TRUE(StepUntil([&] { return player()->IsDead(); }, 240)) << motion;
    EXPECT_EQ(view->shakes, motion ? 1 : 0) << "on the frame of the crash; motion " << motion;
    EXPECT_EQ(view->flashes, motion ? 1 : 0) << motion;
    // A second and a half covers the wait after the crash, in which a repeated flash would show
    // up.
    Step(90);
    EXPECT_EQ(view->flashes, motion ? 1 : 0) << "once per crash; motion " << motion;
    battle()->StopTime(0.02f);
    Step(5);
    EXPECT_EQ(view->shakes, motion ? 2 : 0) << "a hit stop's shake; motion " << motion;
    // The run is closed and given a frame to finish before the next pass starts another.
    battle()->TermiateBattle();
    Step();
  }
  // Removes the stored switch so that its last value, off, does not carry over into other tests.
  Prefs::DeleteKey(ScreenMotion::PrefKey);
}

TEST_F(ViewTest, TheFinishLineClearsTheStageAndTheResultFollows) {
  StartRun(9904);
  ASSERT_TRUE(StepUntil([&] { return battle()->IsFinishing(); }, 600));
  ASSERT_TRUE(StepUntil([&] { return battle()->IsClearStage(); }, 600));
  EXPECT_EQ(player()->State(), Actor::ActionState::victory);
  EXPECT_EQ(battle()->TotalSpeed(), 0.0f) << "the clear stops the map";
  EXPECT_NE(std::find(view->calls.begin(), view->calls.end(), "ForceQuitEffect"), view->calls.end());
  // Taken at the clear, when the map has stopped, so the result shown later must report the same
  // distance in whole units.
  float d = battle()->MovedDistance();
  ASSERT_TRUE(StepUntil([&] { return !view->results.empty(); }, 300));
  EXPECT_TRUE(view->cleared.front());
  EXPECT_EQ(view->results.front().Distance, int(d));
}

// "CLEAR" is the character's moment: from the clear to the result he stays
// inside the run's view (the field, which every screen shape shows whole).
TEST_F(ViewTest, TheClearedPlayerStaysInViewUntilTheResult) {
  StartRun(9904);
  ASSERT_TRUE(StepUntil([&] { return battle()->IsClearStage(); }, 1200));
  int frames = 0;
  // The position is checked on every frame until the result, not just at the end, with a margin of
  // 1 unit from each edge of the field. The limit of 600 frames keeps the loop from running
  // forever if no result comes.
  for (; view->results.empty() && frames < 600; ++frames) {
    const Vec3 p = player()->transform()->position();
    ASSERT_GT(p.y, RunView::FieldBottom + 1) << "frame " << frames << " after the clear";
    ASSERT_LT(p.y, RunView::FieldBottom + RunView::FieldHeight - 1) << "frame " << frames;
    ASSERT_LT(std::fabs(p.x), RunView::FieldWidth / 2 - 1) << "frame " << frames;
    Step();
  }
  EXPECT_FALSE(view->results.empty()) << "the result came " << frames << " frames after the clear";
}

TEST_F(ViewTest, ATutorialRowRaisesItsEventOnTheScreen) {
  StartRun(9905);
  // The event counts as raised once the run holds it; both the talk box and the tutorial call must
  // have reached the view by then.
  ASSERT_TRUE(StepUntil([&] { return battle()->TutorialEventType() == 3; }, 600));
  EXPECT_NE(std::find(view->calls.begin(), view->calls.end(), "ShowInGameTalkBox 3"), view->calls.end());
  EXPECT_NE(std::find(view->calls.begin(), view->calls.end(), "SetTutorialEvent 3"), view->calls.end());
}

TEST_F(ViewTest, AShieldUsedUpByAHitIsEndedByTheScreen) {
  StartRun(9901);
  // Set directly on the player, which records no call on the view, so the first recorded call is
  // the one caused by the hit.
  player()->SetShield(true, false);
  battle()->SpawnEnemy(1, 101, 0);
  ASSERT_TRUE(StepUntil([&] { return !view->calls.empty(); }, 240));
  EXPECT_EQ(view->calls.front(), "SetItemEffect shield off invincible");
  EXPECT_FALSE(player()->IsDead()) << "the screen ends the shield; the hit does not kill";
  // The invincible flag travels from the run through the view back to the player, who blinks after
  // losing the shield.
  EXPECT_TRUE(player()->IsBlink());
}

TEST_F(ViewTest, RevivesLeftAfterAnotherStageCarryIntoTheTutorialStage) {
  StartRun(9901);
  EXPECT_EQ(battle()->ExtraLifeCount(), 3);
  battle()->TermiateBattle();
  Step();
  // No revive was used in the first run, so all 3 must still be there when stage 1 starts.
  StartRun(1);
  EXPECT_EQ(battle()->ExtraLifeCount(), 3);
  EXPECT_TRUE(player()->IsMoveLock()) << "the tutorial starts locked";
}

}  // namespace
