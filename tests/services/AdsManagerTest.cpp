#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "screens/ScreensFixture.h"
#include "services/AdsManager.h"
#include "services/HouseAdOverlay.h"
#include "services/HouseAdService.h"

namespace {

class AdsManagerTest : public ScreensFixture {
 protected:
  AdsManager* ads() { return AdsManager::Instance(); }
  // Initialises and lets the slots load.
  void StartAds() {
    ads()->Initialize(0);
    Step(3);
  }
  struct ModeCase {
    const char* flag;    // --ads
    const char* stored;  // ADS_HOUSE_MODE, "" = none
    float pressCloseAt;  // the player's close, -1 = never
    bool loads;
    std::vector<std::string> events;
  };
  void RunModes(const std::vector<ModeCase>& cases) {
    for (const ModeCase& c : cases) {
      SCOPED_TRACE(std::string(c.flag) + "/" + c.stored);
      LaunchOptions::Get().ads = c.flag;
      if (*c.stored)
        Prefs::SetString(HouseAdService::PrefMode, c.stored);
      else
        Prefs::DeleteKey(HouseAdService::PrefMode);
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
    std::vector<std::string> events;
    ads()->RunIngameRetryAds([&events] { events.push_back("reward"); }, [&events] { events.push_back("closed"); });
    for (int f = 0; f < int(watchSeconds * 60); ++f) {
      if (pressCloseAt >= 0 && f == int(pressCloseAt * 60))
        if (auto* o = Scene::Active()->FindObjectOfType<HouseAdOverlay>()) o->OnCloseAd();
      Step();
    }
    return events;
  }
};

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

TEST_F(AdsManagerTest, NothingBeforeInitialisationOrWithoutALoadedSlot) {
  int calls = 0;
  ads()->RunIngameRetryAds([&] { ++calls; }, [&] { ++calls; });
  EXPECT_FALSE(ads()->CheckRetryChance());
  Step(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);

  // A run that showed nothing leaves no handler behind for the next show.
  StartAds();
  LaunchOptions::Get().ads = "close-early";
  std::vector<std::string> events = RunRetry(1.3f);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, DoubleRewardArrivesAtOnceEvenWithoutAnAdvertisement) {
  int rewards = 0;
  ads()->RunIngameDoubleAds([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(HouseAdOverlay::OpenCount(), 0);
}

// A service that records requests and reports a close before the reward.
class RecordingService : public AdService {
 public:
  struct Ad : RewardedAd {
    explicit Ad(RecordingService* s) : service(s) {}
    void Load(const AdRequest& r) override {
      service->requests.push_back(r);
      loaded = true;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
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
  void Initialize(std::function<void(const std::string&)> done) override { done("ok"); }
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string&) override { return std::make_unique<Ad>(this); }
  std::vector<AdRequest> requests;
};

TEST_F(AdsManagerTest, RequestsCarryNpaAndEitherOrderReachesTheCaller) {
  auto service = std::make_unique<RecordingService>();
  RecordingService* rec = service.get();
  AdService::SetCurrent(std::move(service));
  ads()->Initialize(1);
  ASSERT_EQ(rec->requests.size(), 2u);
  for (const AdRequest& r : rec->requests) EXPECT_EQ(r.extras.at("npa"), "1");

  std::vector<std::string> events;
  ads()->RunIngameRetryAds([&] { events.push_back("reward"); }, [&] { events.push_back("closed"); });
  EXPECT_EQ(events, (std::vector<std::string>{"closed", "reward"}));
  // The close refreshed the used slot, still with the consent answer.
  ASSERT_EQ(rec->requests.size(), 3u);
  EXPECT_EQ(rec->requests.back().extras.at("npa"), "1");

  AdsManager::NPA = 0;
  ads()->Initialize(0);
  EXPECT_TRUE(rec->requests.back().extras.empty());
}

}  // namespace
