/*
 * Guards rewarded advertisements behind the service's initialisation. InitializeAD starts the
 * current AdService, and its completion sets the shared flag, runs the listeners and then calls
 * the caller's callback. MobileAds_Rewarded reads that flag once, in its constructor, so
 * initialisation has to complete before one is made.
 */
#include "services/MobileAds.h"

#include "platform/Log.h"
#include "services/AdsManager.h"

namespace Borvane {

std::vector<std::function<void()>>& MobileAds::Listeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

void MobileAds::AddInitializedListener(std::function<void()> fn) { Listeners().push_back(std::move(fn)); }

void MobileAds::InitializeAD(std::function<void(const std::string&)> callback) {
  AdService::Current()->Initialize([callback = std::move(callback)](const std::string& status) {
    // Set before the listeners run, so a listener can already construct a working
    // MobileAds_Rewarded.
    isInitialized = true;
    for (auto& fn : Listeners())
      if (fn) fn();
    if (callback) callback(status);
  });
}

void MobileAds::ResetForTests() {
  isInitialized = false;
  Listeners().clear();
}

MobileAds_Rewarded::MobileAds_Rewarded(std::string unitId) : m_unitId(std::move(unitId)) {
  if (!MobileAds::isInitialized) {
    Log::Error("AdMob 광고가 초기화 되지 않았습니다.");
    // Ads stays null here, and RequestAd does not retry the creation.
    return;
  }
  Ads = AdService::Current()->CreateRewarded(m_unitId);
}

void MobileAds_Rewarded::RequestAd() {
  Log::Info("RequestRewardedAd : ", m_unitId);
  if (!Ads) return;
  AdRequest request;
  if (AdsManager::NPA != 0) request.extras["npa"] = std::to_string(AdsManager::NPA);
  Ads->Load(request);
}

void MobileAds_Rewarded::ShowAd() {
  Log::Info("보상형 광고를 시청합니다.");
  if (Ads && Ads->IsLoaded()) Ads->Show();
}

}  // namespace Borvane
