/*
 * Starts the advertising service, announces its completion and wraps its interstitial and rewarded
 * objects. The wrappers' constructors check isInitialized once, so one made too early stays
 * without an Ads object and its requests do nothing but log.
 */
#include "services/MobileAds.h"

#include "platform/Log.h"
#include "services/AdsManager.h"

namespace Borvane {

namespace {
constexpr const char* NotInitialized = "AdMob 광고가 초기화 되지 않았습니다.";
int g_nextListenerId = 0;
}  // namespace

std::vector<std::pair<int, std::function<void()>>>& MobileAds::Listeners() {
  // A function-local static is built on first use, so static initialisation order does not matter.
  static std::vector<std::pair<int, std::function<void()>>> listeners;
  return listeners;
}

int MobileAds::AddInitializedListener(std::function<void()> fn) {
  // Incrementing first makes the first id 1 and keeps 0 free for "no listener".
  Listeners().emplace_back(++g_nextListenerId, std::move(fn));
  return g_nextListenerId;
}

void MobileAds::RemoveInitializedListener(int id) {
  std::erase_if(Listeners(), [id](const auto& l) { return l.first == id; });
}

void MobileAds::InitializeAD(std::function<void(const std::string&)> callback) {
  AdService::Current()->Initialize([callback = std::move(callback)](const std::string& status) {
    // Set before the listeners run, because they may construct wrappers, whose constructors check
    // it.
    isInitialized = true;
    // A copy: a listener may add or remove listeners.
    const auto listeners = Listeners();
    // Since this walks the copy, a listener removed by an earlier one is still called in this
    // round.
    for (const auto& [id, fn] : listeners)
      if (fn) fn();
    if (callback) callback(status);
  });
}

AdRequest MobileAds::BuildRequest() {
  AdRequest request;
  if (AdsManager::NPA != 0) request.extras["npa"] = std::to_string(AdsManager::NPA);
  return request;
}

void MobileAds::ResetForTests() {
  isInitialized = false;
  // The id counter is not reset, so an id from before cannot remove a newer listener.
  Listeners().clear();
}

MobileAds_Interstitial::MobileAds_Interstitial(std::string unitId) : m_unitId(std::move(unitId)) {
  if (!MobileAds::isInitialized) {
    Log::Error(NotInitialized);
    return;
  }
  Ads = AdService::Current()->CreateInterstitial(m_unitId);
}

MobileAds_Interstitial::~MobileAds_Interstitial() { Destroy(); }

void MobileAds_Interstitial::RequestAd() {
  Log::Info("RequestInterstitialAD : ", m_unitId);
  if (Ads) Ads->Load(MobileAds::BuildRequest());
}

bool MobileAds_Interstitial::ShowAd() {
  Log::Info("Show InterstitialAD");
  if (!Ads || !Ads->IsLoaded()) return false;
  Ads->Show();
  return true;
}

void MobileAds_Interstitial::Destroy() {
  // Together with the reset below this allows repeated calls, such as an explicit Destroy followed
  // by the destructor.
  if (!Ads) return;
  Ads->Destroy();
  Ads.reset();
}

MobileAds_Rewarded::MobileAds_Rewarded(std::string unitId) : m_unitId(std::move(unitId)) {
  if (!MobileAds::isInitialized) {
    Log::Error(NotInitialized);
    return;
  }
  Ads = AdService::Current()->CreateRewarded(m_unitId);
}

void MobileAds_Rewarded::RequestAd() {
  Log::Info("RequestRewardedAd : ", m_unitId);
  if (Ads) Ads->Load(MobileAds::BuildRequest());
}

void MobileAds_Rewarded::ShowAd() {
  Log::Info("보상형 광고를 시청합니다.");
  if (Ads && Ads->IsLoaded()) Ads->Show();
}

}  // namespace Borvane
