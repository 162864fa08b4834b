#include "app/StartScene.h"

#include "ui/GlobalUtils.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "run/BattleManager.h"
#include "services/PlatformServices.h"
#include "ui/ScreenManager.h"

void StartScene::Start() { StartTask(coBoot()); }

Task StartScene::coBoot() {
  Device::SetCursorConfined(true);
  PlatformServices::CheckAndFixDependenciesAsync([](int status) {
    if (status == 0)
      Log::Info("Firebase dependencies are available");
    else
      Log::Error("Could not resolve all Firebase dependencies: ", status);
  });
  Device::SetSleepTimeout(-1);
  Log::SetEnabled(false);

  TaskHandle tables = StartTask(TableManager::Instance()->Initialize([](bool ok) {
    if (!ok) Log::Error("Fatal! Failed table load");
  }));
  co_await tables;

  GlobalUtils::Instance()->Initialize();
  LocalString::Instance()->Initialize();
  BattleManager::Instance()->SetCurrentStageIndex(1);
  ScreenManager::Instance()->Set(ScreenState::Intro);
  InitGPGS();
  m_finished = true;
}

void StartScene::InitGPGS() {
  if (PlatformServices::IsGamesServiceAuthenticated()) return;
  PlatformServices::InitializeGamesService(/*requestServerAuthCode=*/true, /*forceRefresh=*/false);
  PlatformServices::ActivateGamesService();
}
