/*
 * Answers a tap by opening the configured link and then logging one analytics event, whether or
 * not a page opened, because OpenURL returns nothing.
 */
#include "lobby/UIOtherGame.h"

#include "platform/Device.h"
#include "platform/TemplateTypeRegistrar.h"
#include "resources/Setting.h"
#include "services/AnalyticsManager.h"

void UIOtherGame::OnClick() {
  Device::OpenURL(Setting::instance().OtherGameUrl);
  AnalyticsManager::Instance()->Log(EventName, "id", 1);
}

namespace {
const TemplateTypeRegistrar<UIOtherGame> registrar("UIOtherGame",
                                                   [](auto& type) { type.Handler("OnClick", &UIOtherGame::OnClick); });
}  // namespace
