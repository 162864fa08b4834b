/*
 * Gives parts of the lobby their managers as plain pointers, looked up again from the handed-over
 * refs on each call. The seven accessors share one helper, so a manager that was not handed over,
 * or has since been destroyed, comes back as null and the caller must test for it.
 */
#include "lobby/LobbyServiceUser.h"

#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "platform/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/UIPopupManager.h"

namespace {
template <class T>
T* Checked(const Ref<T>& ref, const char* name) {
  T* service = ref.Get();
  // Logged on each call, not once: a caller asking every frame writes a line every frame.
  if (!service) Log::Error("lobby: no ", name, " service handed over; step skipped");
  return service;
}
}  // namespace

AccountManager* LobbyServiceUser::Account() const { return Checked(m_services.account, "account"); }
MissionManager* LobbyServiceUser::Missions() const { return Checked(m_services.missions, "mission"); }
HousingManager* LobbyServiceUser::Housing() const { return Checked(m_services.housing, "housing"); }
AdsManager* LobbyServiceUser::Ads() const { return Checked(m_services.ads, "ads"); }
SoundManager* LobbyServiceUser::Sound() const { return Checked(m_services.sound, "sound"); }
UIPopupManager* LobbyServiceUser::Popups() const { return Checked(m_services.popups, "popup"); }
AnalyticsManager* LobbyServiceUser::Analytics() const { return Checked(m_services.analytics, "analytics"); }
