#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/AdService.h"

// Thin wrappers that keep the advertising service behind one door.
namespace Borvane {

class MobileAds {
 public:
  // False until the service reported that its initialisation completed.
  static inline bool isInitialized = false;
  // Event_Initialized: raised once, when the initialisation completes.
  // The id removes the listener again (0 is never an id).
  static int AddInitializedListener(std::function<void()> fn);
  static void RemoveInitializedListener(int id);
  // Starts the service; on completion sets isInitialized, raises the
  // event, then calls `callback` with the status.
  static void InitializeAD(std::function<void(const std::string& status)> callback);
  // An advertisement request: "npa" with the decimal text of
  // AdsManager::NPA when it is not 0, no extra otherwise.
  static AdRequest BuildRequest();
  // Tests: back to the state before initialisation.
  static void ResetForTests();

 private:
  static std::vector<std::pair<int, std::function<void()>>>& Listeners();
};

// The interstitial of an ad unit. Made before the service is initialised
// it has no advertisement object and never loads.
class MobileAds_Interstitial {
 public:
  explicit MobileAds_Interstitial(std::string unitId);
  ~MobileAds_Interstitial();
  MobileAds_Interstitial(const MobileAds_Interstitial&) = delete;
  MobileAds_Interstitial& operator=(const MobileAds_Interstitial&) = delete;

  void RequestAd();
  // Shows the advertisement if it is loaded: true; false otherwise.
  bool ShowAd();
  // Destroys the service object once and forgets it.
  void Destroy();
  bool IsLoaded() const { return Ads && Ads->IsLoaded(); }
  // The advertisement's events; null without an advertisement object.
  AdEvents* events() { return Ads ? &Ads->events() : nullptr; }
  const std::string& unitId() const { return m_unitId; }

  std::unique_ptr<InterstitialAd> Ads;

 private:
  std::string m_unitId;
};

// One rewarded advertisement of an ad unit. Made before the service is
// initialised it has no advertisement object and never loads.
class MobileAds_Rewarded {
 public:
  explicit MobileAds_Rewarded(std::string unitId);

  // Loads an advertisement with BuildRequest's request.
  void RequestAd();
  // Shows the advertisement if it is loaded; otherwise nothing happens.
  void ShowAd();
  bool IsLoaded() const { return Ads && Ads->IsLoaded(); }
  bool HasAds() const { return Ads != nullptr; }
  // The advertisement's events; null without an advertisement object.
  AdEvents* events() { return Ads ? &Ads->events() : nullptr; }
  const std::string& unitId() const { return m_unitId; }

  std::unique_ptr<RewardedAd> Ads;

 private:
  std::string m_unitId;
};

}  // namespace Borvane
