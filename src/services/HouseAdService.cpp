/*
 * Supplies rewarded and interstitial advertisements that HouseAdOverlay plays on screen. Load sets
 * a loaded flag when its answer arrives, and Show uses that flag up and opens the overlay. Results
 * return through the AdEvents object shared with the caller, each by way of Post, so handlers run
 * in a later frame and not inside the Load or Show call.
 */
#include "services/HouseAdService.h"

#include <type_traits>

#include "core/LaunchOptions.h"
#include "core/MonoSingletonGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Task.h"
#include "services/HouseAdOverlay.h"

namespace {

// One house advertisement; `Base` says whether it is rewarded.
template <class Base>
class HouseAd : public Base {
 public:
  static constexpr bool Rewarded = std::is_same_v<Base, RewardedAd>;

  explicit HouseAd(std::string unitId) : m_unitId(std::move(unitId)) {}

  void Load(const AdRequest&) override {
    *m_loaded = false;
    std::shared_ptr<AdEvents> events = this->sharedEvents();
    // The answer comes a frame later, as a device SDK's would; a slot that
    // was replaced meanwhile still hears it through the shared state.
    HouseAdService::Post([events, loaded = m_loaded] {
      // The mode is read when the answer is delivered, so a change made after Load still counts.
      if (HouseAdService::CurrentMode() == HouseAdService::Mode::nofill) {
        if (events->OnAdFailedToLoad) events->OnAdFailedToLoad("No fill");
        return;
      }
      *loaded = true;
      if (events->OnAdLoaded) events->OnAdLoaded();
    });
  }

  bool IsLoaded() const override { return *m_loaded; }

  void Show() override {
    // Showing an advertisement that is not loaded raises no event at all, not even OnAdClosed.
    if (!*m_loaded) return;
    *m_loaded = false;  // an advertisement is shown once
    std::shared_ptr<AdEvents> events = this->sharedEvents();
    bool closeEarly = HouseAdService::CurrentMode() == HouseAdService::Mode::close_early;
    std::function<void()> onWatched;
    // For an interstitial onWatched stays empty, and that is how the overlay knows there is no
    // reward.
    if constexpr (Rewarded)
      onWatched = [events] {
        // The overlay calls onWatched before onClosed, so the reward is posted ahead of the close.
        HouseAdService::Post([events] {
          if (events->OnUserEarnedReward) events->OnUserEarnedReward();
        });
      };
    HouseAdOverlay* overlay =
        HouseAdOverlay::Open(HouseAdService::WatchSeconds(), closeEarly, std::move(onWatched), [events] {
          HouseAdService::Post([events] {
            if (events->OnAdClosed) events->OnAdClosed();
          });
        });
    if (!overlay) {
      // Without its overlay the advertisement cannot be watched: it closes unrewarded.
      Log::Error("house advertisement ", m_unitId, ": overlay ", HouseAdOverlay::TemplatePath, " could not be shown");
      HouseAdService::Post([events] {
        if (events->OnAdClosed) events->OnAdClosed();
      });
    }
  }

 private:
  std::string m_unitId;
  // Shared with posted load answers, which can then write it even after this object is gone.
  std::shared_ptr<bool> m_loaded = std::make_shared<bool>(false);
};

class HouseInterstitialAd : public HouseAd<InterstitialAd> {
 public:
  using HouseAd::HouseAd;
  // Nothing to free on desktop: the overlay owns itself while it shows.
  void Destroy() override {}
};

}  // namespace

// The match is exact and case-sensitive; the third text has a hyphen where the enumerator has an
// underscore.
std::optional<HouseAdService::Mode> HouseAdService::ParseMode(const std::string& text) {
  if (text == "fill") return Mode::fill;
  if (text == "nofill") return Mode::nofill;
  if (text == "close-early") return Mode::close_early;
  return std::nullopt;
}

HouseAdService::Mode HouseAdService::CurrentMode() {
  // Flag text that ParseMode does not know falls through to the stored preference without a log
  // line.
  if (auto m = ParseMode(LaunchOptions::Get().ads)) return *m;
  std::string stored = Prefs::GetString(PrefMode, "fill");
  if (auto m = ParseMode(stored)) return *m;
  Log::Once("ads-mode", "stored ", PrefMode, " '", stored, "' is not fill, nofill or close-early; using fill");
  return Mode::fill;
}

float HouseAdService::WatchSeconds() {
  float s = Prefs::GetFloat(PrefSeconds, DefaultSeconds);
  // Only lengths above 0 and below 120 are taken: 0, -3, 120 and NaN all give the 5 s default. The
  // overlay divides by this value.
  return s > 0 && s < 120 ? s : DefaultSeconds;
}

void HouseAdService::Initialize(std::function<void(const std::string&)> done) {
  if (!done) return;
  Post([done = std::move(done)] { done("Ready (house advertisements)"); });
}

std::unique_ptr<RewardedAd> HouseAdService::CreateRewarded(const std::string& unitId) {
  return std::make_unique<HouseAd<RewardedAd>>(unitId);
}

std::unique_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<HouseInterstitialAd>(unitId);
}

void HouseAdService::Post(std::function<void()> fn) {
  // The lambda captures nothing and takes `then` by value on purpose. A coroutine keeps its
  // parameters in its own frame, while captures would live in the lambda object, which is gone
  // once Post returns and before the task resumes.
  auto next = [](std::function<void()> then) -> Task {
    co_await NextFrame{};
    then();
  };
  // The task is started on the singleton group's object and not on the overlay, which destroys
  // itself right after reporting its close.
  MonoSingletonGroup::gameObject()->StartTask(next(std::move(fn)));
}
