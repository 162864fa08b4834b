/*
 * Checks how AdsManager loads, shows and replaces its advertisements and what it reports to
 * callers. Some tests run the house provider with its real overlay over stepped frames; others
 * install a recording or scripted service that reports at once or on demand. Initialize requests
 * the slots, a Run call shows one and takes the caller's handlers, and a close leads to a new
 * request for the used slot. A test's own service has to be installed before Initialize, because
 * the requests go out there. The launch flag, the stored mode and the consent value are global, so
 * tests set them explicitly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SB.h"
#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Label.h"
#include "screens/ScreensFixture.h"
#include "services/AdsManager.h"
#include "services/HouseAdOverlay.h"
#include "services/HouseAdService.h"
#include "ScriptedAdService.h"

namespace {

class AdsManagerTest : public ScreensFixture {
 protected:
  AdsManager* ads() { return AdsManager::Instance(); }
  // Initialises and lets the slots load.
  void StartAds() {
    // Consent 0 leaves the requests without "npa"; the frames after it let the house provider
    // finish loading.
    ads()->Initialize(0);
    Step(3);
  }
  // One provider mode, with whether the slots should load and what a revive advertisement should
  // report, in order.
  struct ModeCase {
    const char* flag;    // --ads
    const char* stored;  // ADS_HOUSE_MODE, "" = none
    float pressCloseAt;  // the player's close, -1 = never
    bool loads;
    std::vector<std::string> events;
  };
  // Initialises again for each case and checks both in-game slots before and after a run. The run
  // lasts 3.2 s (192 frames), enough for the 1.5 s countdown and the close that follows it, so no
  // overlay may be left open.
  void RunModes(const std::vector<ModeCase>& cases) {
    for (const ModeCase& c : cases) {
      SCOPED_TRACE(std::string(c.flag) + "/" + c.stored);
      LaunchOptions::Get().ads = c.flag;
      if (*c.stored)
        Prefs::SetString(HouseAdService::PrefMode, c.stored);
      else
        Prefs::DeleteKey(HouseAdService::PrefMode);
      // The mode has to be in place before this, since "nofill" decides whether anything loads at
      // all.
      StartAds();
      EXPECT_EQ(ads()->CheckRetryChance(), c.loads);
      EXPECT_EQ(ads()->CheckDoubleChance(), c.loads);
      EXPECT_EQ(RunRetry(3.2f, c.pressCloseAt), c.events);
      EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);
      // A closed advertisement is replaced by a freshly loaded one.
      Step(3);
      EXPECT_EQ(ads()->CheckRetryChance(), c.loads);
    }
  }
  // What one revive advertisement reported, in order.
  std::vector<std::string> RunRetry(float watchSeconds, float pressCloseAt = -1) {
    // The handlers refer to this local vector, so the run must be watched long enough for the
    // advertisement to end before the function returns.
    std::vector<std::string> events;
    ads()->RunIngameRetryAds([&events] { events.push_back("reward"); }, [&events] { events.push_back("closed"); });
    for (int f = 0; f < int(watchSeconds * 60); ++f) {
      // A close at 0.5 s falls on frame 30, before that frame is stepped. The first test keeps -1
      // from ever matching, and the lookup yields null when no overlay is open.
      if (pressCloseAt >= 0 && f == int(pressCloseAt * 60))
        if (auto* o = Scene::Active()->FindObjectOfType<HouseAdOverlay>()) o->OnCloseAd();
      Step();
    }
    return events;
  }
};

// No mode is stored in these cases, so the flag alone decides, and an empty flag means the
// default. Loading and paying are separate: "close-early" offers a chance and still reports no
// reward.
TEST_F(AdsManagerTest, ModesByFlag) {
  RunModes({
      {"", "", -1, true, {"reward", "closed"}},   // default fill, watched to the end
      {"fill", "", 0.5f, true, {"closed"}},       // closed by the player at 0.5 s
      {"close-early", "", -1, true, {"closed"}},  // the provider gives up after 1 s
      {"nofill", "", -1, false, {}},              // nothing loads, nothing is shown
  });
}

TEST_F(AdsManagerTest, ModesByStoredSetting) {
  RunModes({
      {"", "nofill", -1, false, {}},                       // the stored setting
      {"fill", "nofill", -1, true, {"reward", "closed"}},  // the flag wins for this run
      {"", "sometimes", -1, true, {"reward", "closed"}},   // an unknown stored mode reads fill
  });
}

// The reward and the close are two moments. Nothing has come at 87 frames (1.45 s), the reward
// alone at 93 (1.55 s), and the close has followed by 189 (3.15 s).
TEST_F(AdsManagerTest, RewardOnlyAtTheEndOfTheCountdown) {
  StartAds();
  std::vector<std::string> events;
  ads()->RunIngameRetryAds([&] { events.push_back("reward"); }, [&] { events.push_back("closed"); });
  EXPECT_FALSE(ads()->CheckRetryChance());  // shown: used up
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 1);
  StepSeconds(1.45f);
  EXPECT_TRUE(events.empty());
  StepSeconds(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
  StepSeconds(1.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
}

// A Run call without a loaded advertisement must drop its handlers: neither is called then, nor by
// a later show, which is why calls is checked again at the end.
TEST_F(AdsManagerTest, NothingBeforeInitialisationOrWithoutALoadedSlot) {
  int calls = 0;
  ads()->RunIngameRetryAds([&] { ++calls; }, [&] { ++calls; });
  EXPECT_FALSE(ads()->CheckRetryChance());
  Step(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);

  // A run that showed nothing leaves no handler behind for the next show.
  StartAds();
  // The slots are already loaded when the flag changes, so the early close expected below also
  // shows that the mode takes effect after loading.
  LaunchOptions::Get().ads = "close-early";
  // 78 frames cover the provider giving up after 1 s but stay short of the 1.5 s at which a reward
  // would be due.
  std::vector<std::string> events = RunRetry(1.3f);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_EQ(calls, 0);
}

// Passing true reports a cleared run, which shows the interstitial at once and leaves the play
// count at 0. The overlay closes without a player's press, and three frames later another one is
// ready.
TEST_F(AdsManagerTest, TheHouseInterstitialEndsOnItsOwnAndIsReplaced) {
  StartAds();
  ASSERT_TRUE(ads()->CheckLobbyAdsChance());
  ads()->RunLobbyAds(true);
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 1);
  auto* overlay = Scene::Active()->FindObjectOfType<HouseAdOverlay>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->labelCount, nullptr);
  // No reward is promised: "Ends in 2" (1.5 s in these tests), not "Reward in 2".
  EXPECT_EQ(overlay->labelCount->text(), SB::FormatStr(LocalString::Get("text_ad_ends_in"), 2));
  EXPECT_FALSE(ads()->CheckLobbyAdsChance());
  StepSeconds(1.6f);
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);
  Step(3);
  EXPECT_TRUE(ads()->CheckLobbyAdsChance());
  EXPECT_EQ(ads()->PlayCount(), 0);
}

// Initialize is not called here, so nothing can be shown, yet the reward comes within the call
// itself. The other rewarded slots call nothing in that state. The close handler may be null.
TEST_F(AdsManagerTest, DoubleRewardArrivesAtOnceEvenWithoutAnAdvertisement) {
  int rewards = 0;
  ads()->RunIngameDoubleAds([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);
}

// A service that records requests and reports a close before the reward.
class RecordingService : public AdService {
 public:
  // Loads immediately and makes both reports inside Show, so a test can check the outcome without
  // stepping frames.
  struct Ad : RewardedAd {
    explicit Ad(RecordingService* s) : service(s) {}
    void Load(const AdRequest& r) override {
      service->requests.push_back(r);
      loaded = true;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      // Written before the reports, because the close may destroy this object and its members must
      // not be touched after that.
      loaded = false;
      // As a real service: the reports hold the events, since the close
      // replaces (destroys) this advertisement object.
      std::shared_ptr<AdEvents> ev = sharedEvents();
      if (ev->OnAdClosed) ev->OnAdClosed();
      if (ev->OnUserEarnedReward) ev->OnUserEarnedReward();
    }
    RecordingService* service;
    bool loaded = false;
  };
  // Answers within the call, so the rewarded slots have been requested by the time the manager's
  // Initialize returns.
  void Initialize(std::function<void(const std::string&)> done) override { done("ok"); }
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string&) override { return std::make_unique<Ad>(this); }
  // Interstitials are not this service's business: they stay unloaded.
  struct NoInterstitial : InterstitialAd {
    // Gives the manager a valid object to hold. It records nothing, so the request counts below
    // concern rewarded slots alone.
    void Load(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
  };
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_unique<NoInterstitial>();
  }
  std::vector<AdRequest> requests;
};

TEST_F(AdsManagerTest, RequestsCarryNpaAndEitherOrderReachesTheCaller) {
  auto service = std::make_unique<RecordingService>();
  // Taken before the move, which empties the unique_ptr; it may be used while this service stays
  // the current one.
  RecordingService* rec = service.get();
  AdService::SetCurrent(std::move(service));
  ads()->Initialize(1);
  ASSERT_EQ(rec->requests.size(), 5u);  // the five rewarded slots
  for (const AdRequest& r : rec->requests) EXPECT_EQ(r.extras.at("npa"), "1");

  // Show reports the close first, and by then the slot has been given a new advertisement; the
  // reward arriving afterwards must still reach the handler of this run.
  std::vector<std::string> events;
  ads()->RunIngameRetryAds([&] { events.push_back("reward"); }, [&] { events.push_back("closed"); });
  EXPECT_EQ(events, (std::vector<std::string>{"closed", "reward"}));
  // The close refreshed the used slot, still with the consent answer.
  ASSERT_EQ(rec->requests.size(), 6u);
  EXPECT_EQ(rec->requests.back().extras.at("npa"), "1");

  // Initialising again with the answer 0 must clear the extras, not keep the "npa" of the earlier
  // call.
  AdsManager::NPA = 0;
  ads()->Initialize(0);
  EXPECT_TRUE(rec->requests.back().extras.empty());
}


class AdsScriptedTest : public AdsManagerTest {
 protected:
  static ScriptedAdService* Install() { return ScriptedAdService::Install(); }
};

TEST_F(AdsScriptedTest, EveryRequestCarriesTheConsentAnswer) {
  // Going from 1 to 0 on the same manager also shows that the earlier answer does not linger in
  // later requests.
  for (int npa : {1, 0}) {
    SCOPED_TRACE(npa);
    ScriptedAdService* s = Install();
    ads()->Initialize(npa);
    // The interstitial, then the five rewarded slots.
    std::vector<std::string> units;
    for (const auto& r : s->requests) units.push_back(r.unitId);
    EXPECT_EQ(units, (std::vector<std::string>{"house/lobby", "house/ingame_retry", "house/ingame_2x",
                                                "house/luckybox", "house/housing_box", "house/costume_box"}));
    // Requests after a rewarded close (the refresh) and after an
    // interstitial close (its replacement) carry it too.
    ads()->RunLuckyBoxAds([] {});
    s->shown.back().events->OnAdClosed();
    // A cleared run shows the interstitial without waiting for the count. With the six first
    // requests and the lucky box refresh, its replacement is the eighth.
    ads()->RunLobbyAds(true);
    s->shown.back().events->OnAdClosed();
    ASSERT_EQ(s->requests.size(), 8u);
    EXPECT_EQ(s->requests[6].unitId, "house/luckybox");
    EXPECT_EQ(s->requests[7].unitId, "house/lobby");
    for (const auto& r : s->requests) {
      // The whole map is compared, so an extra entry beside "npa" would fail as well.
      if (npa)
        EXPECT_EQ(r.request.extras, (std::map<std::string, std::string>{{"npa", "1"}})) << r.unitId;
      else
        EXPECT_TRUE(r.request.extras.empty()) << r.unitId;
    }
  }
}

// Runs each report order through each slot. A run pays at most once and cancels once: for "crr"
// the close counts one cancel, the first late reward pays, and the second is ignored.
TEST_F(AdsScriptedTest, RewardOnceWhateverTheOrderOfTheReports) {
  using Run = void (AdsManager::*)(std::function<void()>, std::function<void()>);
  // A slot's unit id paired with the manager method that shows it, so the same cases can be run
  // through a member pointer.
  struct Slot {
    const char* unit;
    Run run;
  };
  const Slot slots[] = {{"house/ingame_retry", &AdsManager::RunIngameRetryAds},
                        {"house/luckybox", &AdsManager::RunLuckyBoxAds},
                        {"house/housing_box", &AdsManager::RunHousingBoxAds},
                        {"house/costume_box", &AdsManager::RunCostumeBoxAds}};
  struct Case {
    const char* reports;  // r = reward, c = closed, in delivery order
    int rewards, cancels;
  };
  const Case cases[] = {
      {"rc", 1, 1}, {"cr", 1, 1}, {"rrc", 1, 1}, {"crr", 1, 1}, {"rcrc", 1, 1}, {"ccr", 1, 1}, {"c", 0, 1}, {"cc", 0, 1},
  };
  for (const Slot& slot : slots)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(slot.unit) + " " + c.reports);
      ScriptedAdService* s = Install();
      ads()->Initialize(0);
      const size_t requestsBefore = s->requests.size();
      int rewards = 0, cancels = 0;
      (ads()->*slot.run)([&] { ++rewards; }, [&] { ++cancels; });
      ASSERT_EQ(s->shown.size(), 1u);
      EXPECT_EQ(s->shown[0].unitId, slot.unit);
      // Reports keep going to the first shown advertisement even after its close has replaced it.
      // An emptied handler is skipped, which counts as ignoring the report.
      for (const char* r = c.reports; *r; ++r) {
        AdEvents& ev = *s->shown[0].events;
        if (*r == 'r' && ev.OnUserEarnedReward) ev.OnUserEarnedReward();
        if (*r == 'c' && ev.OnAdClosed) ev.OnAdClosed();
      }
      EXPECT_EQ(rewards, c.rewards);
      EXPECT_EQ(cancels, c.cancels);
      // One refresh however often the close was reported: only the used slot reloads.
      ASSERT_EQ(s->requests.size(), requestsBefore + 1);
      EXPECT_EQ(s->requests.back().unitId, slot.unit);
    }
}

TEST_F(AdsScriptedTest, ARewardedSlotThatIsNotLoadedShowsNothingAndCallsNothing) {
  ScriptedAdService* s = Install();
  // Set before Initialize, because the requests made there are the ones that must stay unfilled.
  s->fill = false;
  ads()->Initialize(0);
  int calls = 0;
  // The first call passes both handlers and the next two leave out the optional one; all three
  // must return without calling anything.
  ads()->RunLuckyBoxAds([&] { ++calls; }, [&] { ++calls; });
  ads()->RunHousingBoxAds([&] { ++calls; });
  ads()->RunCostumeBoxAds([&] { ++calls; });
  EXPECT_TRUE(s->shown.empty());
  EXPECT_FALSE(ads()->CheckLuckyBoxChance() || ads()->CheckHousingBoxChance() || ads()->CheckCostumeBoxChance());
  EXPECT_EQ(calls, 0);
}

// Walks the manager through sequences of run ends. A run that was not cleared adds one to the
// count, and from two on an advertisement is due; a cleared run makes it due at once. Showing sets
// the count back to 0.
TEST_F(AdsScriptedTest, InterstitialAfterTwoRunsNotClearedOrAtOnceAfterAClear) {
  // One run end: what goes in (cleared, loaded) and what must come out (shown or not, and the
  // count afterwards).
  struct Step {
    bool cleared;
    bool loaded;  // an interstitial is loaded at this run end
    bool shows;
    int playCount;  // after the run end
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the third case the count climbs 1, 2, 3 with nothing loaded, since a due advertisement that
  // cannot be shown does not reset it; the fourth run end finds one loaded, shows it and returns
  // to 0.
  const Case cases[] = {
      {"two runs not cleared", {{false, true, false, 1}, {false, true, true, 0}, {false, true, false, 1}}},
      {"a clear shows at once and does not count", {{true, true, true, 0}, {false, true, false, 1}, {true, true, true, 0}}},
      {"nothing loaded: the count stays and the next run end tries again",
       {{false, false, false, 1}, {false, false, false, 2}, {false, false, false, 3}, {false, true, true, 0}}},
      {"nothing loaded after a clear: nothing counts", {{true, false, false, 0}, {false, true, false, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (AdsManager::IsInstanceExists()) GameObject::Destroy(ads()->gameObject());
    Step();
    ScriptedAdService* s = Install();
    ads()->Initialize(0);
    int i = 0;
    for (const Step& st : c.steps) {
      SCOPED_TRACE(++i);
      ASSERT_NE(s->interstitial, nullptr);
      // The test sets the loaded state directly. The pointer is read from the service at each
      // step, because a close puts a new interstitial in its place.
      s->interstitial->loaded = st.loaded;
      const size_t shownBefore = s->shown.size();
      ads()->RunLobbyAds(st.cleared);
      EXPECT_EQ(s->shown.size() > shownBefore, st.shows);
      EXPECT_EQ(ads()->PlayCount(), st.playCount);
      // A close replaces the shown interstitial with a fresh one, once however often it is reported.
      if (st.shows) {
        // Two closes are reported but the number destroyed may grow by one: the second must not
        // discard the fresh replacement.
        const int destroyed = s->destroyed;
        s->shown.back().events->OnAdClosed();
        s->shown.back().events->OnAdClosed();
        EXPECT_EQ(s->destroyed, destroyed + 1);
      }
    }
  }
}

// Begin either offers no box (0) or returns a delay, which stays pending until End. The test
// repeats this 1200 times per timer to check the odds as well as the rules.
TEST_F(AdsManagerTest, AdBoxTimersOfferADelayAndKeepItUntilTheEnd) {
  // The begin, end and pending methods of one timer as member pointers, with the odds as one in
  // `chances`.
  struct Timer {
    const char* name;
    float (AdsManager::*begin)();
    void (AdsManager::*end)();
    float (AdsManager::*pending)() const;
    int chances;
  };
  const Timer timers[] = {
      {"house", &AdsManager::BeginHousingAds, &AdsManager::EndHousingAds, &AdsManager::HousingAdTime, 3},
      {"costume", &AdsManager::BeginCostumeAds, &AdsManager::EndCostumeAds, &AdsManager::CostumeAdTime, 4},
  };
  for (const Timer& t : timers) {
    SCOPED_TRACE(t.name);
    int offered = 0, tries = 1200;
    // Indexed by the delay itself, 0 to 4; the range checks below keep the index inside the
    // vector.
    std::vector<int> delays(5, 0);
    for (int k = 0; k < tries; ++k) {
      const float first = (ads()->*t.begin)();
      if (first == 0) continue;
      ++offered;
      ASSERT_GE(first, 2);
      ASSERT_LE(first, 4);
      ++delays[size_t(first)];
      // Asked again before the end: no box, or the same delay.
      for (int again = 0; again < 6; ++again) {
        // A repeated call may still return 0, but that must not lose the pending delay, which is
        // checked after the loop.
        const float second = (ads()->*t.begin)();
        EXPECT_TRUE(second == 0 || second == first) << second;
      }
      EXPECT_EQ((ads()->*t.pending)(), first);
      (ads()->*t.end)();
      EXPECT_EQ((ads()->*t.pending)(), 0);
    }
    // One roll in `chances` offers a box (seeded: the figures reproduce).
    EXPECT_NEAR(double(offered) / tries, 1.0 / t.chances, 0.05);
    // Each of the delays 2, 3 and 4 must turn up at least once, so both ends of the range are
    // reachable.
    EXPECT_GT(delays[2], 0);
    EXPECT_GT(delays[3], 0);
    EXPECT_GT(delays[4], 0);
  }
}

}  // namespace

