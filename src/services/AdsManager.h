#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"

namespace Borvane {
class MobileAds_Interstitial;
class MobileAds_Rewarded;
}  // namespace Borvane

// The game's advertisements: one interstitial after some runs and five
// rewarded slots (revive, reward doubling, lucky box, house box, costume
// box). Keeps each slot loaded through the advertising service (AdService)
// and offers one run operation per use that shows the advertisement and
// reports the reward to the caller.
//
// Main thread only. The service's reports arrive a frame after it made
// them, in any order and possibly twice: one show calls its reward handler
// at most once and its cancel handler at most once, whichever report comes
// first, and a report of an advertisement that was already replaced does
// nothing to the slot now in place. Until Initialize's service start
// completes every slot is empty: the checks answer false and the run
// operations do nothing.
class AdsManager : public MonoSingleton<AdsManager> {
 public:
  // Which rewarded slot a lobby box runs.
  enum class AdsType : int { box_lobby = 0, box_goltang = 1, box_costume = 2 };

  // 1 when the player declined personalised advertisements, else 0.
  static inline int NPA = 0;
  // Runs between interstitials when the stage was not cleared.
  static constexpr int LobbyAdsCount = 2;

  AdsManager();
  ~AdsManager() override;

  // Sets NPA and starts the advertising service; the interstitial, then the
  // revive, doubling, lucky box, house box and costume box slots load when
  // it reports back. Called by the title screen with the consent answer.
  void Initialize(int npaValue);
  // Reloads every rewarded slot whose advertisement is not loaded (revive,
  // doubling, lucky box, house box, costume box). Called when a rewarded
  // advertisement closes and when a run is prepared.
  void RefreshAllRewardAds();

  // True when that slot's advertisement is loaded.
  bool CheckRetryChance() const;
  bool CheckDoubleChance() const;
  bool CheckLuckyBoxChance() const;
  bool CheckHousingBoxChance() const;
  bool CheckCostumeBoxChance() const;
  bool CheckLobbyAdsChance() const;

  // Show that slot's advertisement: `cbReward` when it was watched to the
  // end, `cbCancel` (optional) when it closes; either may come first. Nothing
  // happens, and nothing is called, without a loaded advertisement.
  void RunIngameRetryAds(std::function<void()> cbReward, std::function<void()> cbCancel);
  void RunLuckyBoxAds(std::function<void()> cb, std::function<void()> cbCancel = nullptr);
  void RunHousingBoxAds(std::function<void()> cb, std::function<void()> cbCancel = nullptr);
  void RunCostumeBoxAds(std::function<void()> cb, std::function<void()> cbCancel = nullptr);
  // The doubled run reward: `cb` is called at once; no advertisement is
  // shown (the doubling slot is kept loaded and tested only).
  void RunIngameDoubleAds(std::function<void()> cb, std::function<void()> cbCancel);

  // The interstitial when the player leaves a run's result:
  //   not cleared: playCount + 1; below LobbyAdsCount nothing is shown
  //   then (and at once after a cleared stage): show the interstitial;
  //   shown: playCount = 0; not loaded: playCount stays, the next run end
  //   tries again
  void RunLobbyAds(bool isClearStage);
  int PlayCount() const { return playCount; }

  // The lobby's ad-box timers. One roll in 3 (house) or 4 (costume) offers
  // a box: the delay in seconds (2 to 4) after which it appears, the same
  // one while a delay is pending; 0 = no box this time. The End operations
  // forget the pending delay (the lobby was left, or the view closed).
  float BeginHousingAds();
  float BeginCostumeAds();
  void EndHousingAds() { housingAds_AdTime = 0; }
  void EndCostumeAds() { costumeAds_AdTime = 0; }
  float HousingAdTime() const { return housingAds_AdTime; }
  float CostumeAdTime() const { return costumeAds_AdTime; }

  const std::string& ingameRetryId() const { return m_ingameRetryId; }
  const std::string& ingame2xId() const { return m_ingame2xId; }

 private:
  using RewardSlot = std::unique_ptr<Borvane::MobileAds_Rewarded>;

  void LoadInterstitial(const std::string& unitId);
  RewardSlot LoadReward(const std::string& unitId);
  // Attaches the handlers of this one show and shows it.
  void RunRewarded(Borvane::MobileAds_Rewarded* slot, std::function<void()> cbReward, std::function<void()> cbCancel);
  void OnReward_AdClosed();
  void OnInterstitial_AdClosed(int generation);
  static bool Loaded(const RewardSlot& slot);
  static float BeginBoxTimer(float& adTime, int chances, const char* logText);

  int playCount = 0;
  float housingAds_AdTime = 0;
  float costumeAds_AdTime = 0;
  std::string m_lobbyAdsId;
  std::string m_ingameRetryId;
  std::string m_ingame2xId;
  std::string m_luckyboxId;
  std::string m_housingBoxId;
  std::string m_costumeBoxId;
  std::unique_ptr<Borvane::MobileAds_Interstitial> mainLobbyAds;
  int m_interstitialGeneration = 0;  // which interstitial's close counts
  RewardSlot ingameRetryRewardAD;
  RewardSlot doubleCoinRewardAD;
  RewardSlot luckyboxRewardAD;
  RewardSlot housingRewardAD;
  RewardSlot costumeRewardAD;
};
