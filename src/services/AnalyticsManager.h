#pragma once

#include <string>

#include "core/MonoSingleton.h"

// Named analytics events with at most one integer parameter, handed straight
// to the analytics service (PlatformServices::Analytics); nothing is queued
// or filtered. Main thread only.
//
// The event vocabulary, sent exactly as written (parameter in brackets):
//   intro_start, game_start                       intro loading, title start with saved data
//   tutorial_01 .. tutorial_05                    in-run tutorial events 1..5
//   tutorial_06 / tutorial_07                     tutorial run ended without / with a clear
//   stage_clear, stage_fail ("id" = stage)        a normal run ended
//   tutorial_08, tutorial_09, tutorial_10         lobby tutorial steps
//   housing_lvup ("id" = house part group)        a house part upgraded
//   costume_open, costume_buy ("id" = costume)    costume view opened, costume bought
//   mission_clear ("type" = mission type)         a mission reward collected
//   ads_lobby, ads_goltang, ads_costume,
//   ads_double, ads_retry                         rewards of watched advertisements
//   link_game ("id" = 1)                          the sibling app's store page opened
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
 public:
  static constexpr const char* IntroStart = "intro_start";
  static constexpr const char* GameStart = "game_start";

  void Log(const std::string& key);
  void Log(const std::string& key, const std::string& param, int value);
};
