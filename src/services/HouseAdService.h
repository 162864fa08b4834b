#pragma once

#include <optional>
#include <string>

#include "services/AdService.h"

// The desktop advertising service: every advertisement is a house
// advertisement of the game itself, shown as a full-screen overlay
// (HouseAdOverlay) with a countdown and a close button. A rewarded one
// reports the reward only when the countdown ran out before the close; an
// interstitial never reports one.
//
// How it answers is a setting, so that players and tests can try each path:
// the stored preference "ADS_HOUSE_MODE", overridden for one run by the
// flag --ads:
//   fill         every request loads; the overlay rewards when watched
//   nofill       every request fails to load ("No fill")
//   close-early  requests load, but the overlay closes itself one second
//                in, as a player who gives up would: no reward
// The watch length is "ADS_HOUSE_SECONDS" (default 5 s of real time).
class HouseAdService : public AdService {
 public:
  enum class Mode { fill, nofill, close_early };
  static constexpr const char* PrefMode = "ADS_HOUSE_MODE";
  static constexpr const char* PrefSeconds = "ADS_HOUSE_SECONDS";
  static constexpr float DefaultSeconds = 5;

  // "fill", "nofill", "close-early"; nothing for any other text.
  static std::optional<Mode> ParseMode(const std::string& text);
  // The flag's choice, else the stored one, else fill.
  static Mode CurrentMode();
  static float WatchSeconds();

  void Initialize(std::function<void(const std::string& status)> done) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

  // Runs `fn` on the main thread in the next frame (how a device SDK's
  // callbacks reach the game).
  static void Post(std::function<void()> fn);
};
