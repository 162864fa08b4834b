/*
 * Ties a button to an interstitial that is requested again after a close or a failed load. Start
 * creates the advertisement when the service is ready; otherwise the listener added in OnEnable
 * does so once initialisation completes. Callbacks hold a Ref and look the component up when they
 * run, since they can fire after it is gone.
 */
#include "services/UIButton_InterstitialAD.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Button.h"
#include "services/MobileAds.h"

UIButton_InterstitialAD::UIButton_InterstitialAD() = default;
// Defaulted here, where MobileAds.h is included, because destroying m_ad needs the complete type.
UIButton_InterstitialAD::~UIButton_InterstitialAD() = default;

void UIButton_InterstitialAD::SetInteractable(bool on) {
  if (Button* b = gameObject()->GetComponent<Button>()) b->SetInteractable(on);
}

void UIButton_InterstitialAD::Start() {
  Ref<UIButton_InterstitialAD> self = this;
  if (Button* b = gameObject()->GetComponent<Button>())
    b->AddListener([self] {
      if (UIButton_InterstitialAD* me = self.Get()) me->ShowAd();
    });
  if (Borvane::MobileAds::isInitialized) {
    CreateAndRequest();
  } else {
    Log::Error("AdMob 광고가 초기화 되지 않았습니다.");
    // The button stays off until OnAdLoaded turns it on.
    SetInteractable(false);
  }
}

void UIButton_InterstitialAD::OnEnable() {
  Ref<UIButton_InterstitialAD> self = this;
  m_listener = Borvane::MobileAds::AddInitializedListener([self] {
    if (UIButton_InterstitialAD* me = self.Get()) me->CreateAndRequest();
  });
}

void UIButton_InterstitialAD::OnDisable() {
  Borvane::MobileAds::RemoveInitializedListener(m_listener);
  // No listener has id 0, so a repeated OnDisable removes nothing.
  m_listener = 0;
}

void UIButton_InterstitialAD::CreateAndRequest() {
  // Replacing m_ad destroys the previous wrapper, and with it the service's object.
  m_ad = std::make_unique<Borvane::MobileAds_Interstitial>(adUnitId.value());
  AdEvents* ev = m_ad->events();
  // Null means the service was not initialised when the wrapper was made, so there is nothing to
  // request.
  if (!ev) return;
  // The handlers are those of this one advertisement object: a report of a
  // replaced one finds `ad` no longer in place and does nothing.
  Ref<UIButton_InterstitialAD> self = this;
  // Used only for comparison with m_ad and never dereferenced, so it may outlive the object.
  Borvane::MobileAds_Interstitial* ad = m_ad.get();
  auto current = [self, ad]() -> UIButton_InterstitialAD* {
    UIButton_InterstitialAD* me = self.Get();
    return me && me->m_ad.get() == ad ? me : nullptr;
  };
  ev->OnAdLoaded = [current] {
    if (UIButton_InterstitialAD* me = current()) me->SetInteractable(true);
  };
  auto again = [current] {
    if (UIButton_InterstitialAD* me = current()) {
      // Turned off first, since nothing can be shown until the new request has loaded.
      me->SetInteractable(false);
      me->m_ad->RequestAd();
    }
  };
  ev->OnAdFailedToLoad = [again](const std::string&) { again(); };
  ev->OnAdClosed = again;
  m_ad->RequestAd();
}

void UIButton_InterstitialAD::ShowAd() {
  if (m_ad) m_ad->ShowAd();
}

namespace {
const TemplateTypeRegistrar<UIButton_InterstitialAD> registrar("UIButton_InterstitialAD", [](auto& type) {
  type.Setter("AdUnitID_Android", &UIButton_InterstitialAD::SetAdUnitIdAndroid)
      .Setter("AdUnitID_IOS", &UIButton_InterstitialAD::SetAdUnitIdIOS);
});
}  // namespace
