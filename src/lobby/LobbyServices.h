#pragma once

#include "platform/Ref.h"

class AccountManager;
class AdsManager;
class AnalyticsManager;
class HousingManager;
class MissionManager;
class SoundManager;
class UIPopupManager;

// The managers the lobby's screen, popups and rows work through, handed over
// by the app once they exist. Observers: the managers own themselves, and a
// destroyed one reads as missing rather than dangling. An empty member is a
// service this lobby was built without.
struct LobbyServices {
  Ref<AccountManager> account;
  Ref<MissionManager> missions;
  Ref<HousingManager> housing;
  Ref<AdsManager> ads;
  Ref<SoundManager> sound;
  Ref<UIPopupManager> popups;
  Ref<AnalyticsManager> analytics;
};
