#pragma once

#include "lobby/LobbyServices.h"

// A part of the lobby that works through handed-over services. Each
// accessor gives the service or, when none was handed over, logs which one
// is missing and gives null: the caller's step then does nothing.
class LobbyServiceUser {
 public:
  virtual ~LobbyServiceUser() = default;

  void UseServices(const LobbyServices& services) { m_services = services; }
  const LobbyServices& Services() const { return m_services; }

 protected:
  AccountManager* Account() const;
  MissionManager* Missions() const;
  HousingManager* Housing() const;
  AdsManager* Ads() const;
  SoundManager* Sound() const;
  UIPopupManager* Popups() const;
  AnalyticsManager* Analytics() const;

 private:
  LobbyServices m_services;
};
