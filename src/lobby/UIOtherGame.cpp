#include "lobby/UIOtherGame.h"

#include "platform/Device.h"
#include "resources/Setting.h"
#include "services/AnalyticsManager.h"

void UIOtherGame::OnClick() {
  Device::OpenURL(Setting::instance().OtherGameUrl);
  AnalyticsManager::Instance()->Log(EventName, "id", 1);
}
