#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"

namespace Borvane {
class MobileAds_Rewarded;
}

// Rewarded advertisements of the run: the revive after a crash and the
// reward doubling of the result. Keeps each slot loaded through the
// advertising service (AdService) and offers one run operation per use that
// shows the advertisement and reports the reward to the caller.
//
// Main thread only. The service's reports arrive a frame after it made
// them, and a rewarded advertisement may report its reward before or after
// its close. Until Initialize's service start completes every slot is
// empty: the checks answer false and the run operations do nothing.
class AdsManager : public MonoSingleton<AdsManager> {
 public:
  // 1 when the player declined personalised advertisements, else 0.
  static inline int NPA = 0;

  AdsManager();
  ~AdsManager() override;

  // Sets NPA and starts the advertising service; the slots load when it
  // reports back. Called by the title screen with the consent answer.
  void Initialize(int npaValue);
  // Reloads every rewarded slot whose advertisement is not loaded (revive,
  // then doubling). Called when a rewarded advertisement closes and when a
  // run is prepared.
  void RefreshAllRewardAds();
  // True when the revive advertisement is loaded.
  bool CheckRetryChance() const;
  // True when the reward-doubling advertisement is loaded.
  bool CheckDoubleChance() const;
  // Shows the revive advertisement: `cbReward` when it was watched to the
  // end, `cbCancel` when it closes (either may come first). Nothing
  // happens, and nothing is called, without a loaded slot.
  void RunIngameRetryAds(std::function<void()> cbReward, std::function<void()> cbCancel);
  // The doubled run reward: `cb` is called at once; no advertisement is
  // shown (the doubling slot is kept loaded and tested only).
  void RunIngameDoubleAds(std::function<void()> cb, std::function<void()> cbCancel);

  // Runs between interstitials when the stage was not cleared.
  static constexpr int LobbyAdsCount = 2;
  // The interstitial after a run, paced by playCount. The interstitial slot
  // comes with the lobby's advertising; until then there is never one to
  // show, so the count only grows (and the next run end tries again).
  void RunLobbyAds(bool isClearStage);
  int PlayCount() const { return playCount; }

  const std::string& ingameRetryId() const { return m_ingameRetryId; }
  const std::string& ingame2xId() const { return m_ingame2xId; }

 private:
  std::unique_ptr<Borvane::MobileAds_Rewarded> LoadReward(const std::string& unitId);
  // Attaches the handlers of this one show and shows it.
  void RunRewarded(Borvane::MobileAds_Rewarded* slot, std::function<void()> cbReward, std::function<void()> cbCancel);
  void OnReward_AdClosed();

  int playCount = 0;
  std::string m_ingameRetryId;
  std::string m_ingame2xId;
  std::unique_ptr<Borvane::MobileAds_Rewarded> ingameRetryRewardAD;
  std::unique_ptr<Borvane::MobileAds_Rewarded> doubleCoinRewardAD;
};
