#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// The advertising service the game shows its advertisements through.
// On desktop it is the house-ad provider (HouseAdService); an Android build
// puts the mobile advertising SDK's adapter here with AdService::SetCurrent.
// Every event handler runs on the main thread, in the frame after the
// service reported it; a rewarded advertisement may report its reward
// before or after it reports that it closed, and a service may repeat a
// report: callers guard against both.

// Extra key-value parameters of one advertisement request ("npa" = "1").
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// The events of one advertisement object. Shared with whatever delivers
// them, so a report still arrives when its object was replaced meanwhile.
struct AdEvents {
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& reason)> OnAdFailedToLoad;
  std::function<void()> OnAdClosed;
  std::function<void()> OnUserEarnedReward;
};

// One full-screen advertisement of the service: loaded once, shown once.
class AdObject {
 public:
  virtual ~AdObject() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advertisement; nothing when it is not loaded.
  virtual void Show() = 0;
  AdEvents& events() { return *m_events; }
  const std::shared_ptr<AdEvents>& sharedEvents() const { return m_events; }

 private:
  std::shared_ptr<AdEvents> m_events = std::make_shared<AdEvents>();
};

// Reports OnUserEarnedReward when watched to the end.
class RewardedAd : public AdObject {};

// Never reports a reward. Destroy lets the service forget it (reports
// already on their way still arrive).
class InterstitialAd : public AdObject {
 public:
  virtual void Destroy() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // Starts the service; `done` gets a status text when it is ready.
  virtual void Initialize(std::function<void(const std::string& status)> done) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;

  // The service in use; the desktop house-ad provider unless one was set.
  static AdService* Current();
  static void SetCurrent(std::unique_ptr<AdService> service);
};
