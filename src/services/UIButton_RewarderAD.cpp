/*
 * Keeps one rewarded advertisement in m_ad and replaces it in a cycle of request, show and request
 * again. RequestNew is the centre of it: Start calls it when the service is already initialised,
 * the listener when that is reported later, and the failed and closed events call it for the next
 * attempt. The event handlers reach the component through a Ref.
 */
#include "services/UIButton_RewarderAD.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Button.h"
#include "services/MobileAds.h"

// Both are defined here because m_ad's unique_ptr needs the complete advertisement type, which the
// header only declares.
UIButton_RewarderAD::UIButton_RewarderAD() = default;
UIButton_RewarderAD::~UIButton_RewarderAD() = default;

void UIButton_RewarderAD::SetInteractable(bool on) {
  if (Button* b = gameObject()->GetComponent<Button>()) b->SetInteractable(on);
}

void UIButton_RewarderAD::Start() {
  Ref<UIButton_RewarderAD> self = this;
  if (Button* b = gameObject()->GetComponent<Button>())
    b->AddListener([self] {
      if (UIButton_RewarderAD* me = self.Get()) me->ShowAd();
    });
  if (Borvane::MobileAds::isInitialized) {
    RequestNew();
  } else {
    Log::Error("AdMob 광고가 초기화 되지 않았습니다.");
    SetInteractable(false);
  }
}

void UIButton_RewarderAD::OnEnable() {
  Ref<UIButton_RewarderAD> self = this;
  m_listener = Borvane::MobileAds::AddInitializedListener([self] {
    if (UIButton_RewarderAD* me = self.Get()) me->RequestNew();
  });
}

void UIButton_RewarderAD::OnDisable() {
  Borvane::MobileAds::RemoveInitializedListener(m_listener);
  m_listener = 0;
}

void UIButton_RewarderAD::RequestNew() {
  SetInteractable(false);
  m_ad = std::make_unique<Borvane::MobileAds_Rewarded>(adUnitId.value());
  AdEvents* ev = m_ad->events();
  // Without an event object nothing is requested, and the button stays non-interactive.
  if (!ev) return;
  // Reports of an advertisement already replaced do nothing; a reward
  // counts once per advertisement.
  Ref<UIButton_RewarderAD> self = this;
  // The raw pointer serves only as an identity to compare with m_ad; it is not dereferenced.
  Borvane::MobileAds_Rewarded* ad = m_ad.get();
  auto current = [self, ad]() -> UIButton_RewarderAD* {
    UIButton_RewarderAD* me = self.Get();
    return me && me->m_ad.get() == ad ? me : nullptr;
  };
  ev->OnAdLoaded = [current] {
    if (UIButton_RewarderAD* me = current()) me->SetInteractable(true);
  };
  auto again = [current] {
    if (UIButton_RewarderAD* me = current()) me->RequestNew();
  };
  ev->OnAdFailedToLoad = [again](const std::string&) { again(); };
  ev->OnAdClosed = again;
  // Made afresh for each request, so the next advertisement can earn its own reward, while copies
  // of the handler share one flag.
  auto rewarded = std::make_shared<bool>(false);
  // Takes self rather than current, so a reward reported after the advertisement was replaced
  // still reaches onReward.
  ev->OnUserEarnedReward = [self, rewarded] {
    if (*rewarded) return;
    *rewarded = true;
    if (UIButton_RewarderAD* me = self.Get())
      if (me->onReward) me->onReward();
  };
  // Comes last so that the handlers are in place for a report made during the call itself.
  m_ad->RequestAd();
}

void UIButton_RewarderAD::ShowAd() {
  if (m_ad) m_ad->ShowAd();
}

namespace {
const TemplateTypeRegistrar<UIButton_RewarderAD> registrar("UIButton_RewarderAD", [](auto& type) {
  type.Setter("AdUnitID_Android", &UIButton_RewarderAD::SetAdUnitIdAndroid)
      .Setter("AdUnitID_IOS", &UIButton_RewarderAD::SetAdUnitIdIOS);
});
}  // namespace
