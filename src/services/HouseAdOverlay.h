#pragma once

#include <functional>
#include <vector>

#include "platform/TimeHolds.h"
#include "ui/BackKeyOverlay.h"

class Image;
class Label;

// The house advertisement: a full-screen card for the game itself with a
// countdown, a progress bar and a close button, on the Top layer over
// everything. It runs in real time, so it plays on during a pause. While
// it is open the advertisement hold keeps the game behind it still (time
// scale 0), as a device's app stands still under a full-screen advertisement.
//
//   frame 0      opened: "Reward in 5", close button shown
//   each frame   the countdown and the bar move; the card animates
//   5 s          watched: `onWatched`, the label says the reward is earned;
//                1.5 s later it closes itself (or at the close button)
//   close        `onClosed` (once), then the overlay destroys itself
// The back key is the close button, as on a device, and goes no further.
// A close before the end gives no reward. With `closeEarly` it closes
// itself one second in, as a player who gives up would. Without
// `onWatched` it is an interstitial: "Ends in 5", and it closes at the end.
class HouseAdOverlay : public BackKeyOverlay {
 public:
  static constexpr const char* TemplatePath = "UI/Prefab/HouseAd";
  static constexpr float CloseEarlyAfter = 1.0f;
  static constexpr float CloseAfterWatched = 1.5f;

  Label* labelCount = nullptr;
  Label* labelBadge = nullptr;
  Label* labelTitle = nullptr;
  Label* labelTagline = nullptr;
  Image* progressFill = nullptr;
  GameObject* goHero = nullptr;
  GameObject* goTitle = nullptr;
  std::vector<GameObject*> goGems;

  // Opens an overlay under the UI root's Top layer; null when the template
  // cannot be loaded.
  static HouseAdOverlay* Open(float seconds, bool closeEarly, std::function<void()> onWatched,
                              std::function<void()> onClosed);
  // How many are open (tests and autoplay).
  static int OpenCount();

  // Close button.
  void OnCloseAd();
  void OnAndroidEscape() override { OnCloseAd(); }

  bool watched() const { return m_watched; }
  float elapsed() const { return m_elapsed; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  void Animate();
  void ShowCount();

  float m_seconds = 5;
  float m_elapsed = 0;
  bool m_closeEarly = false;
  bool m_rewarded = true;
  bool m_watched = false;
  bool m_closed = false;
  int m_shownCount = -1;
  std::function<void()> m_onWatched;
  std::function<void()> m_onClosed;
  TimeHolds::Scoped m_timeHold;
  std::vector<float> m_gemBaseY;
  float m_heroBaseY = 0;
};
