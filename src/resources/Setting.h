#pragma once

#include <string>

// Build settings, one process-wide instance.
class Setting {
 public:
  static Setting& instance() {
    static Setting setting;
    return setting;
  }

  // The shipped configuration reads only the bundles in the package.
  bool NotUseServerBundle = true;
  // Content-server address; empty in the shipped configuration.
  std::string CdnUrl;
  // Advertisement units of the advertising account: the interstitial after
  // runs, and the rewarded revive, reward doubling, lucky box, house box and
  // costume box. The desktop house-ad provider takes any name.
  std::string AdUnitLobby = "house/lobby";
  std::string AdUnitIngameRetry = "house/ingame_retry";
  std::string AdUnitIngame2x = "house/ingame_2x";
  std::string AdUnitLuckybox = "house/luckybox";
  std::string AdUnitHousingBox = "house/housing_box";
  std::string AdUnitCostumeBox = "house/costume_box";
  // Save server: its address (scheme and host; empty: none), and whether a
  // device without an account of its own registers one there. Only a demo
  // build leaves that off and uses the one shared account below, which a
  // server accepts only when its operator offers it as a demo.
  std::string SaveServerUrl;
  bool SaveServerRegisters = true;
  std::string SaveAccountId = "802317645920386471253";
  std::string SaveAccessToken = "QUERTINA-PLANKSODIX-WOVELHARNEG";
  // The store page the review question opens after the review stage.
  std::string ReviewUrl = "https://play.google.com/store/apps/details?id=com.borvane.digger";
  // Pages the settings popup opens in the browser, and the store page of
  // the studio's other game (the lobby's sibling-app button).
  std::string PrivacyUrl = "https://www.borvane.com/digger/privacy";
  std::string TermsUrl = "https://www.borvane.com/digger/terms";
  std::string OtherGameUrl = "https://play.google.com/store/apps/details?id=com.borvane.skyhop";
};
