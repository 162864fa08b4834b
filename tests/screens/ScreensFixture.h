#pragma once

#include "account/AccountFixture.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Prefs.h"
#include "platform/TemplateLibrary.h"
#include "platform/TimeHolds.h"
#include "services/AdService.h"
#include "services/HouseAdService.h"
#include "services/MobileAds.h"

// The headless engine with the shipped tables, the interface root and the
// game's template types; advertising starts uninitialised on the house
// provider in its default mode.
class ScreensFixture : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    Game::InstallSystems(*engine, Game::Rendering | Game::Interface);
    Game::RegisterTemplateTypes();
    Game::InstallInterface(LaunchOptions::Get());
    Game::HandOverLobbyServices();
    Borvane::MobileAds::ResetForTests();
    AdService::SetCurrent(nullptr);
    LaunchOptions::Get().ads.clear();
    LaunchOptions::Get().autoplay = false;
    TimeHolds::Reset();
    // Short house advertisements keep the tests quick.
    Prefs::SetFloat(HouseAdService::PrefSeconds, 1.5f);
  }
  void TearDown() override {
    AccountFixture::TearDown();
    TemplateLibrary::Get().Clear();
    Borvane::MobileAds::ResetForTests();
    LaunchOptions::Get().ads.clear();
    LaunchOptions::Get().autoplay = false;
  }
  // Frames of `seconds` at the fixed step of 1/60 s.
  void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }
};
