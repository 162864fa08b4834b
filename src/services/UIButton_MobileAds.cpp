/*
 * Hooks the Button on the same game object to the advertising service: a click starts the service,
 * and the service's initialised report, listened for between OnEnable and OnDisable, makes the
 * button non-interactive.
 */
#include "services/UIButton_MobileAds.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Button.h"
#include "services/MobileAds.h"

Button* UIButton_MobileAds::button() const { return gameObject()->GetComponent<Button>(); }

void UIButton_MobileAds::Start() {
  // The click handler can be called after this component is destroyed, so it holds a Ref, which
  // then gives null.
  Ref<UIButton_MobileAds> self = this;
  if (Button* b = button())
    b->AddListener([self] {
      if (UIButton_MobileAds* me = self.Get()) me->OnClick();
    });
}

void UIButton_MobileAds::OnClick() { Borvane::MobileAds::InitializeAD(nullptr); }

void UIButton_MobileAds::OnEnable() {
  Ref<UIButton_MobileAds> self = this;
  m_listener = Borvane::MobileAds::AddInitializedListener([self] {
    if (UIButton_MobileAds* me = self.Get())
      if (Button* b = me->button()) b->SetInteractable(false);
  });
}

void UIButton_MobileAds::OnDisable() {
  Borvane::MobileAds::RemoveInitializedListener(m_listener);
  m_listener = 0;
}

namespace {
const TemplateTypeRegistrar<UIButton_MobileAds> registrar("UIButton_MobileAds", [](auto&) {});
}  // namespace
