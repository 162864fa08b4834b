/*
 * Tells the template registry which names stand for the advertisement overlay and buttons, and
 * which members those names set or call.
 */
#include "services/ServicesTemplateTypes.h"

#include "platform/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/HouseAdOverlay.h"
#include "services/UIButton_InterstitialAD.h"
#include "services/UIButton_MobileAds.h"
#include "services/UIButton_RewarderAD.h"

void RegisterServicesTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  // The registrar in HouseAdOverlay.cpp holds the same list of names, so a renamed or added member
  // concerns both places.
  r.Register<HouseAdOverlay>("HouseAdOverlay")
      .Field("labelCount", &HouseAdOverlay::labelCount)
      .Field("labelBadge", &HouseAdOverlay::labelBadge)
      .Field("labelTitle", &HouseAdOverlay::labelTitle)
      .Field("labelTagline", &HouseAdOverlay::labelTagline)
      .Field("progressFill", &HouseAdOverlay::progressFill)
      .Field("goHero", &HouseAdOverlay::goHero)
      .Field("goTitle", &HouseAdOverlay::goTitle)
      .Field("goGems", &HouseAdOverlay::goGems)
      .Handler("OnCloseAd", &HouseAdOverlay::OnCloseAd);
  r.Register<UIButton_MobileAds>("UIButton_MobileAds");
  // Both platforms' ids are accepted, although DataObject_AdUnitID::value() returns the Android
  // one.
  r.Register<UIButton_InterstitialAD>("UIButton_InterstitialAD")
      .Setter("AdUnitID_Android", &UIButton_InterstitialAD::SetAdUnitIdAndroid)
      .Setter("AdUnitID_IOS", &UIButton_InterstitialAD::SetAdUnitIdIOS);
  r.Register<UIButton_RewarderAD>("UIButton_RewarderAD")
      .Setter("AdUnitID_Android", &UIButton_RewarderAD::SetAdUnitIdAndroid)
      .Setter("AdUnitID_IOS", &UIButton_RewarderAD::SetAdUnitIdIOS);
}
