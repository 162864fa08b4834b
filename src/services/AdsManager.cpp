#include "services/AdsManager.h"

void AdsManager::Initialize(int npaValue) { NPA = npaValue; }

void AdsManager::RefreshAllRewardAds() {}

bool AdsManager::CheckRetryChance() const { return false; }

bool AdsManager::CheckDoubleChance() const { return false; }

void AdsManager::RunIngameRetryAds(std::function<void()>, std::function<void()>) {}

void AdsManager::RunIngameDoubleAds(std::function<void()> cb, std::function<void()>) {
  if (cb) cb();
}
