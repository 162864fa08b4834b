#pragma once

#include <functional>

#include "core/MonoSingleton.h"

// Rewarded and interstitial advertisements. Callbacks arrive on the main
// thread, possibly in either order (reward before or after close).
//
// Until the advertising provider is wired, no advertisement is ever
// available: the checks answer false and the run operations do nothing.
class AdsManager : public MonoSingleton<AdsManager> {
 public:
  // 1 when the player declined personalised advertisements, else 0.
  static inline int NPA = 0;

  // Sets NPA and starts the advertising service; the slots load when it
  // reports back. Called by the title screen with the consent answer.
  void Initialize(int npaValue);
  // Reloads every rewarded slot whose advertisement is not loaded.
  void RefreshAllRewardAds();
  // True when the revive advertisement is loaded.
  bool CheckRetryChance() const;
  // True when the reward-doubling advertisement is loaded.
  bool CheckDoubleChance() const;
  // Shows the revive advertisement: `cbReward` when it was watched to the
  // end, `cbCancel` when it closes. Nothing happens without a loaded slot.
  void RunIngameRetryAds(std::function<void()> cbReward, std::function<void()> cbCancel);
  // The doubled run reward: `cb` is called at once.
  void RunIngameDoubleAds(std::function<void()> cb, std::function<void()> cbCancel);
};
