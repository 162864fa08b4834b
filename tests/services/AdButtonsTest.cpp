// The three self-contained advertisement buttons.
#include "EngineFixture.h"

#include <string>

#include "ScriptedAdService.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/MobileAds.h"
#include "services/UIButton_InterstitialAD.h"
#include "services/UIButton_MobileAds.h"
#include "services/UIButton_RewarderAD.h"

namespace {

// Starts each test with the service uninitialised and a scripted provider installed. The provider
// keeps the requests and the shown advertisements, and the tests play its part by calling their
// events by hand, so loads, closes and rewards happen exactly when a test says so.
class AdButtonsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Borvane::MobileAds::ResetForTests();
    service = ScriptedAdService::Install();
    // Consent is a static value shared between tests: 1 makes requests carry "npa", and TearDown
    // puts it back to 0.
    AdsManager::NPA = 1;
  }
  void TearDown() override {
    Borvane::MobileAds::ResetForTests();
    AdService::SetCurrent(nullptr);
    AdsManager::NPA = 0;
    EngineFixture::TearDown();
  }
  // Adds the Button before the advertisement component, so it is already on the object when that
  // component starts. The unit id is set before the frame that runs Start, which may already send
  // a request.
  template <class T>
  T* MakeButton(Button** button) {
    GameObject* go = GameObject::Create("AdButton");
    *button = go->AddComponent<Button>();
    T* ad = go->AddComponent<T>();
    // The initialise button has no unit of its own, so the call is compiled out for it.
    if constexpr (!std::is_same_v<T, UIButton_MobileAds>) ad->SetAdUnitIdAndroid("house/button");
    Step();  // Start
    return ad;
  }
  ScriptedAdService* service = nullptr;
};

// Both buttons get their Start frame before one is deactivated, so the hidden one has started and
// then misses the report. No frame is stepped after the press: the state must change within the
// call.
TEST_F(AdButtonsTest, TheInitialiseButtonTurnsOffOnceTheServiceIsReady) {
  Button* active = nullptr;
  Button* hidden = nullptr;
  MakeButton<UIButton_MobileAds>(&active);
  MakeButton<UIButton_MobileAds>(&hidden);
  hidden->gameObject()->SetActive(false);  // not listening while inactive
  EXPECT_TRUE(active->interactable());
  active->Press();
  EXPECT_TRUE(Borvane::MobileAds::isInitialized);
  EXPECT_FALSE(active->interactable());
  EXPECT_TRUE(hidden->interactable());
}

TEST_F(AdButtonsTest, TheInterstitialButtonFollowsItsAdvertisement) {
  Button* button = nullptr;
  auto* ad = MakeButton<UIButton_InterstitialAD>(&button);
  // Before the service is ready: nothing to show.
  EXPECT_FALSE(ad->HasAd());
  EXPECT_FALSE(button->interactable());
  // The button already exists here, so becoming ready is what triggers its first request.
  Borvane::MobileAds::InitializeAD(nullptr);
  ASSERT_EQ(service->requests.size(), 1u);
  EXPECT_EQ(service->requests[0].unitId, "house/button");
  EXPECT_EQ(service->requests[0].request.extras.at("npa"), "1");
  service->requests[0].events->OnAdLoaded();
  EXPECT_TRUE(button->interactable());
  button->Press();
  ASSERT_EQ(service->shown.size(), 1u);
  // Closed, or a failed load: off, and asked again at once (with the consent answer).
  service->shown[0].events->OnAdClosed();
  EXPECT_FALSE(button->interactable());
  ASSERT_EQ(service->requests.size(), 2u);
  service->requests[1].events->OnAdFailedToLoad("No fill");
  EXPECT_FALSE(button->interactable());
  ASSERT_EQ(service->requests.size(), 3u);
  for (const auto& r : service->requests) EXPECT_EQ(r.request.extras.at("npa"), "1");
}

// Here the service is ready before the button exists, the reverse of the interstitial test, so the
// first request comes from the button's Start frame.
TEST_F(AdButtonsTest, TheRewardedButtonLoadsANewAdvertisementEachAttemptAndRewardsOnce) {
  Borvane::MobileAds::InitializeAD(nullptr);
  Button* button = nullptr;
  auto* ad = MakeButton<UIButton_RewarderAD>(&button);
  int rewards = 0;
  ad->onReward = [&rewards] { ++rewards; };
  ASSERT_EQ(service->requests.size(), 1u);
  EXPECT_FALSE(button->interactable());
  service->requests[0].events->OnAdLoaded();
  EXPECT_TRUE(button->interactable());
  button->Press();
  ASSERT_EQ(service->shown.size(), 1u);
  // Stays bound to the first advertisement's events, so the calls below keep reporting for it
  // after requests[1] has taken its place.
  auto& shown = *service->shown[0].events;
  // The close starts a new attempt with a new advertisement; the reward
  // reported after it, and again, still counts once.
  shown.OnAdClosed();
  ASSERT_EQ(service->requests.size(), 2u);
  EXPECT_NE(service->requests[1].events, service->requests[0].events);
  EXPECT_FALSE(button->interactable());
  shown.OnUserEarnedReward();
  shown.OnUserEarnedReward();
  EXPECT_EQ(rewards, 1);
  // A late report of the replaced advertisement changes nothing.
  shown.OnAdLoaded();
  EXPECT_FALSE(button->interactable());
  // A repeated close of the old advertisement must not start a third request.
  shown.OnAdClosed();
  EXPECT_EQ(service->requests.size(), 2u);
}

}  // namespace
