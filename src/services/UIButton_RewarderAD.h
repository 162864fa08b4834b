#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "services/DataObject_AdUnitID.h"

namespace Borvane {
class MobileAds_Rewarded;
}

// A button that shows a rewarded advertisement of its own ad unit. Each
// load attempt makes a new advertisement and first makes the button
// non-interactive; loaded makes it interactive; a failed load or a closed
// advertisement starts a new attempt at once. Made before the service is
// initialised, it loads once the service reports that it is (heard while
// active). `onReward` runs once per watched advertisement. Main thread.
class UIButton_RewarderAD : public Component {
 public:
  Borvane::DataObject_AdUnitID adUnitId;
  // Template fields "AdUnitID_Android" and "AdUnitID_IOS".
  void SetAdUnitIdAndroid(std::string id) { adUnitId.AdUnitID_Android = std::move(id); }
  void SetAdUnitIdIOS(std::string id) { adUnitId.AdUnitID_IOS = std::move(id); }
  std::function<void()> onReward;

  UIButton_RewarderAD();
  ~UIButton_RewarderAD() override;

  void ShowAd();
  bool HasAd() const { return m_ad != nullptr; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RequestNew();
  void SetInteractable(bool on);

  std::unique_ptr<Borvane::MobileAds_Rewarded> m_ad;
  int m_listener = 0;
};
