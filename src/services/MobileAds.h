#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/AdService.h"

// Thin wrappers that keep the advertising service behind one door.
namespace Borvane {

class MobileAds {
 public:
  // False until the service reported that its initialisation completed.
  static inline bool isInitialized = false;
  // Raised once, when the initialisation completes.
  static void AddInitializedListener(std::function<void()> fn);
  // Starts the service; on completion sets isInitialized, raises the
  // event, then calls `callback` with the status.
  static void InitializeAD(std::function<void(const std::string& status)> callback);
  // Tests: back to the state before initialisation.
  static void ResetForTests();

 private:
  static std::vector<std::function<void()>>& Listeners();
};

// One rewarded advertisement of an ad unit. Made before the service is
// initialised it has no advertisement object and never loads.
class MobileAds_Rewarded {
 public:
  explicit MobileAds_Rewarded(std::string unitId);

  // Loads an advertisement; the request carries "npa" when AdsManager::NPA is not 0.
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
