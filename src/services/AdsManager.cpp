/*
 * Keeps one interstitial and five rewarded advertisements loaded, shows them on request and hands
 * the outcome to the caller. Initialize stores the unit ids and fills the slots once the service
 * reports back. After that, closing an advertisement drives the reloading: an interstitial is
 * replaced by a new one, while a rewarded close refreshes every filled slot that is not loaded.
 * The handlers live with the advertisement objects and reach the manager through a Ref, so they
 * check that it still exists before using it.
 */
#include "services/AdsManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "resources/Setting.h"
#include "services/MobileAds.h"

// Defined here because the unique_ptr members point to types the header only declares; destroying
// them needs the full types from MobileAds.h.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Initialize(int npaValue) {
  NPA = npaValue;
  const Setting& setting = Setting::instance();
  m_lobbyAdsId = setting.AdUnitLobby;
  m_ingameRetryId = setting.AdUnitIngameRetry;
  m_ingame2xId = setting.AdUnitIngame2x;
  m_luckyboxId = setting.AdUnitLuckybox;
  m_housingBoxId = setting.AdUnitHousingBox;
  m_costumeBoxId = setting.AdUnitCostumeBox;
  // The service may answer after the manager is gone; Get then gives null and the answer is
  // dropped.
  Ref<AdsManager> self = this;
  Borvane::MobileAds::InitializeAD([self](const std::string& status) {
    AdsManager* m = self.Get();
    if (!m) return;
    Log::Info("MobileAds.InitializeAD:", status);
    // Runs again for each Initialize that completes, for instance when the title is entered a
    // second time, and then replaces all six advertisements.
    m->LoadInterstitial(m->m_lobbyAdsId);
    m->ingameRetryRewardAD = m->LoadReward(m->m_ingameRetryId);
    m->doubleCoinRewardAD = m->LoadReward(m->m_ingame2xId);
    m->luckyboxRewardAD = m->LoadReward(m->m_luckyboxId);
    m->housingRewardAD = m->LoadReward(m->m_housingBoxId);
    m->costumeRewardAD = m->LoadReward(m->m_costumeBoxId);
  });
}

void AdsManager::LoadInterstitial(const std::string& unitId) {
  mainLobbyAds = std::make_unique<Borvane::MobileAds_Interstitial>(unitId);
  // Each interstitial's close handler carries its own number. The first load gets 1; its close
  // loads number 2, so a second close report from number 1 no longer matches and is ignored.
  const int generation = ++m_interstitialGeneration;
  if (AdEvents* ev = mainLobbyAds->events()) {
    ev->OnAdLoaded = [unitId] { Log::Info("OnInterstitial_AdLoaded:", unitId); };
    ev->OnAdFailedToLoad = [unitId](const std::string& reason) {
      Log::Info("OnInterstitial_AdFailedToLoad:", unitId, " ", reason);
    };
    Ref<AdsManager> self = this;
    ev->OnAdClosed = [self, generation] {
      if (AdsManager* m = self.Get()) m->OnInterstitial_AdClosed(generation);
    };
  }
  mainLobbyAds->RequestAd();
}

void AdsManager::OnInterstitial_AdClosed(int generation) {
  // A repeated close, or one of an interstitial already replaced, would
  // throw away the fresh one that is loading.
  if (generation != m_interstitialGeneration) return;
  Log::Info("OnInterstitial_AdClosed:");
  // Must come before the reload, which overwrites mainLobbyAds and with it the pointer to the
  // closed advertisement.
  if (mainLobbyAds) mainLobbyAds->Destroy();
  LoadInterstitial(m_lobbyAdsId);
}

AdsManager::RewardSlot AdsManager::LoadReward(const std::string& unitId) {
  auto slot = std::make_unique<Borvane::MobileAds_Rewarded>(unitId);
  if (AdEvents* ev = slot->events()) {
    ev->OnAdLoaded = [unitId] { Log::Info("OnReward_AdLoaded:", unitId); };
    ev->OnAdFailedToLoad = [unitId](const std::string& reason) {
      Log::Info("OnReward_AdFailedToLoad:", unitId, " ", reason);
    };
    Ref<AdsManager> self = this;
    // This close handler is a default: RunRewarded replaces it for a show with one that also
    // refreshes the slots and then calls the caller's cancel handler.
    ev->OnAdClosed = [self] {
      if (AdsManager* m = self.Get()) m->OnReward_AdClosed();
    };
  }
  // Requested only after the handlers are attached, so that a quick report still finds them.
  slot->RequestAd();
  return slot;
}

void AdsManager::OnReward_AdClosed() {
  Log::Info("OnReward_AdClosed:");
  RefreshAllRewardAds();
}

bool AdsManager::Loaded(const RewardSlot& slot) { return slot && slot->IsLoaded(); }

// Empty slots are skipped, so before the service has started this requests nothing. The unit id is
// read from the old advertisement, which stays alive until LoadReward has returned its
// replacement.
void AdsManager::RefreshAllRewardAds() {
  // A slot still loading is not loaded either, and is replaced too; its
  // late answer goes to the replaced object and changes nothing here.
  for (RewardSlot* slot : {&ingameRetryRewardAD, &doubleCoinRewardAD, &luckyboxRewardAD, &housingRewardAD,
                           &costumeRewardAD})
    if (*slot && !(*slot)->IsLoaded()) *slot = LoadReward((*slot)->unitId());
}

bool AdsManager::CheckRetryChance() const { return Loaded(ingameRetryRewardAD); }
bool AdsManager::CheckDoubleChance() const { return Loaded(doubleCoinRewardAD); }
bool AdsManager::CheckLuckyBoxChance() const { return Loaded(luckyboxRewardAD); }
bool AdsManager::CheckHousingBoxChance() const { return Loaded(housingRewardAD); }
bool AdsManager::CheckCostumeBoxChance() const { return Loaded(costumeRewardAD); }
bool AdsManager::CheckLobbyAdsChance() const { return mainLobbyAds && mainLobbyAds->IsLoaded(); }

void AdsManager::RunRewarded(Borvane::MobileAds_Rewarded* slot, std::function<void()> cbReward,
                             std::function<void()> cbCancel) {
  // Leaves before any handler is replaced and calls neither callback, so a caller waiting for an
  // outcome has to test the matching Check operation first.
  if (!slot || !slot->IsLoaded()) return;
  AdEvents* ev = slot->events();
  // The handlers belong to this show only: a run that showed nothing leaves
  // none behind to fire on a later show. Each report counts once.
  struct Shown {
    bool rewarded = false;
    bool closed = false;
  };
  // Shared by both handlers and new for each show. Two separate flags are needed because the
  // reward and the close may arrive in either order and each must count once.
  auto shown = std::make_shared<Shown>();
  Ref<AdsManager> self = this;
  ev->OnAdClosed = [self, shown, cbCancel = std::move(cbCancel)] {
    if (shown->closed) return;
    shown->closed = true;
    // Kept here: the refresh may replace the advertisement these handlers belong to.
    std::function<void()> cancel = cbCancel;
    // The refresh comes first, so a replacement for the advertisement just used has been requested
    // by the time the caller's cancel handler runs.
    if (AdsManager* m = self.Get()) m->OnReward_AdClosed();
    // Called on every first close, also after the reward was earned: an advertisement watched to
    // the end leads to both cbReward and cbCancel.
    if (cancel) cancel();
  };
  ev->OnUserEarnedReward = [shown, cbReward = std::move(cbReward)] {
    if (shown->rewarded) return;
    shown->rewarded = true;
    if (cbReward) cbReward();
  };
  slot->ShowAd();
}

void AdsManager::RunIngameRetryAds(std::function<void()> cbReward, std::function<void()> cbCancel) {
  RunRewarded(ingameRetryRewardAD.get(), std::move(cbReward), std::move(cbCancel));
}

void AdsManager::RunLuckyBoxAds(std::function<void()> cb, std::function<void()> cbCancel) {
  RunRewarded(luckyboxRewardAD.get(), std::move(cb), std::move(cbCancel));
}

void AdsManager::RunHousingBoxAds(std::function<void()> cb, std::function<void()> cbCancel) {
  RunRewarded(housingRewardAD.get(), std::move(cb), std::move(cbCancel));
}

void AdsManager::RunCostumeBoxAds(std::function<void()> cb, std::function<void()> cbCancel) {
  RunRewarded(costumeRewardAD.get(), std::move(cb), std::move(cbCancel));
}

void AdsManager::RunIngameDoubleAds(std::function<void()> cb, std::function<void()>) {
  if (cb) cb();
}

void AdsManager::RunLobbyAds(bool isClearStage) {
  // A cleared stage skips the increment through the short circuit. Two uncleared runs count 1,
  // which returns, then 2, which goes on to the show. If nothing is loaded the count stays at 2,
  // and the next uncleared run makes it 3 and tries again.
  if (!isClearStage && ++playCount < LobbyAdsCount) return;
  if (!mainLobbyAds || !mainLobbyAds->ShowAd()) {
    Log::Info("RunLobbyAds:There is no ads");
    return;
  }
  playCount = 0;
}

float AdsManager::BeginBoxTimer(float& adTime, int chances, const char* logText) {
  // The roll comes before the pending delay is looked at. With 3 s pending and 3 chances, a roll
  // of 1 returns 0 but keeps the 3, and a later roll of 0 returns that same 3.
  if (Random::Range(0, chances) != 0) return 0;
  if (adTime != 0) return adTime;
  // The upper bound is excluded, giving 2, 3 or 4 s; a real delay is therefore never 0, which
  // stands for none pending.
  adTime = float(Random::Range(2, 5));
  Log::Info(logText, int(adTime));
  return adTime;
}

float AdsManager::BeginHousingAds() { return BeginBoxTimer(housingAds_AdTime, 3, "::::::::::: housing ads : after "); }

float AdsManager::BeginCostumeAds() { return BeginBoxTimer(costumeAds_AdTime, 4, "::::::::::: costume ads : after "); }
