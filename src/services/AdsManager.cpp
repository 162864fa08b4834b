/*
 * Fills two rewarded slots once the advertising service reports ready, and replaces spent ones
 * after a close. Each slot first carries general handlers from LoadReward; RunRewarded then swaps
 * in the caller's callbacks for one show. Handlers that need the manager hold a Ref and test it,
 * so a late report does nothing to a manager that is gone.
 */
#include "services/AdsManager.h"

#include "platform/Log.h"
#include "platform/Ref.h"
#include "resources/Setting.h"
#include "services/MobileAds.h"

// Constructor and destructor are defined here because the header only forward-declares
// MobileAds_Rewarded, and unique_ptr needs the complete type to delete it.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

// The unit ids are stored before the service starts because its callback reads them from the
// members to load the slots.
void AdsManager::Initialize(int npaValue) {
  NPA = npaValue;
  m_ingameRetryId = Setting::instance().AdUnitIngameRetry;
  m_ingame2xId = Setting::instance().AdUnitIngame2x;
  Ref<AdsManager> self = this;
  Borvane::MobileAds::InitializeAD([self](const std::string& status) {
    AdsManager* m = self.Get();
    if (!m) return;
    Log::Info("MobileAds.InitializeAD:", status);
    m->ingameRetryRewardAD = m->LoadReward(m->m_ingameRetryId);
    m->doubleCoinRewardAD = m->LoadReward(m->m_ingame2xId);
  });
}

std::unique_ptr<Borvane::MobileAds_Rewarded> AdsManager::LoadReward(const std::string& unitId) {
  auto slot = std::make_unique<Borvane::MobileAds_Rewarded>(unitId);
  if (AdEvents* ev = slot->events()) {
    ev->OnAdLoaded = [unitId] { Log::Info("OnReward_AdLoaded:", unitId); };
    ev->OnAdFailedToLoad = [unitId](const std::string& reason) {
      Log::Info("OnReward_AdFailedToLoad:", unitId, " ", reason);
    };
    Ref<AdsManager> self = this;
    ev->OnAdClosed = [self] {
      if (AdsManager* m = self.Get()) m->OnReward_AdClosed();
    };
  }
  // Requested only after the handlers are attached, so no report can come before there is
  // something to receive it.
  slot->RequestAd();
  return slot;
}

void AdsManager::OnReward_AdClosed() {
  Log::Info("OnReward_AdClosed:");
  RefreshAllRewardAds();
}

// An empty slot stays empty, since its unit id is taken from the slot itself. A slot still waiting
// for its load also counts as not loaded and is replaced.
void AdsManager::RefreshAllRewardAds() {
  for (auto* slot : {&ingameRetryRewardAD, &doubleCoinRewardAD})
    if (*slot && !(*slot)->IsLoaded()) *slot = LoadReward((*slot)->unitId());
}

bool AdsManager::CheckRetryChance() const { return ingameRetryRewardAD && ingameRetryRewardAD->IsLoaded(); }

bool AdsManager::CheckDoubleChance() const { return doubleCoinRewardAD && doubleCoinRewardAD->IsLoaded(); }

void AdsManager::RunRewarded(Borvane::MobileAds_Rewarded* slot, std::function<void()> cbReward,
                             std::function<void()> cbCancel) {
  if (!slot || !slot->IsLoaded()) return;
  AdEvents* ev = slot->events();
  // The handlers belong to this show only: a run that showed nothing leaves
  // none behind to fire on a later show.
  Ref<AdsManager> self = this;
  // The refresh may replace the very slot whose close is being reported. The handler can still go
  // on to cbCancel because whatever delivers the events shares ownership of them.
  ev->OnAdClosed = [self, cbCancel = std::move(cbCancel)] {
    if (AdsManager* m = self.Get()) m->OnReward_AdClosed();
    if (cbCancel) cbCancel();
  };
  ev->OnUserEarnedReward = std::move(cbReward);
  slot->ShowAd();
}

void AdsManager::RunIngameRetryAds(std::function<void()> cbReward, std::function<void()> cbCancel) {
  RunRewarded(ingameRetryRewardAD.get(), std::move(cbReward), std::move(cbCancel));
}

void AdsManager::RunIngameDoubleAds(std::function<void()> cb, std::function<void()>) {
  if (cb) cb();
}

void AdsManager::RunLobbyAds(bool isClearStage) {
  // A cleared stage skips the increment and goes straight on. Otherwise the first run makes the
  // count 1 and returns, the second makes it 2 and passes, and so do later ones, as nothing resets
  // the count.
  if (!isClearStage && ++playCount < LobbyAdsCount) return;
  // No interstitial slot yet (it comes with the lobby): nothing is shown and
  // playCount stays, as with an interstitial that did not load.
  Log::Info("RunLobbyAds:There is no ads");
}
