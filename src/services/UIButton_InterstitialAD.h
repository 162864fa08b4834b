#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "services/DataObject_AdUnitID.h"

class Button;
namespace Borvane {
class MobileAds_Interstitial;
}

// A button that shows an interstitial of its own ad unit. It is
// interactive while its advertisement is loaded; a failed load or a closed
// advertisement makes it non-interactive and requests again at once. Made
// before the service is initialised, it loads once the service reports
// that it is (heard while active). Main thread.
class UIButton_InterstitialAD : public Component {
 public:
  Borvane::DataObject_AdUnitID adUnitId;
  // Template fields "AdUnitID_Android" and "AdUnitID_IOS".
  void SetAdUnitIdAndroid(std::string id) { adUnitId.AdUnitID_Android = std::move(id); }
  void SetAdUnitIdIOS(std::string id) { adUnitId.AdUnitID_IOS = std::move(id); }

  UIButton_InterstitialAD();
  ~UIButton_InterstitialAD() override;

  void ShowAd();
  bool HasAd() const { return m_ad != nullptr; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreateAndRequest();
  void SetInteractable(bool on);

  std::unique_ptr<Borvane::MobileAds_Interstitial> m_ad;
  int m_listener = 0;
};
