#include "app/StartScene.h"

#include <cstdio>

#include "account/AccountManager.h"
#include "core/LaunchOptions.h"
#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "run/BattleManager.h"
#include "services/AdsManager.h"
#include "services/PlatformServices.h"
#include "ui/GlobalUtils.h"
#include "ui/ScreenManager.h"

void StartScene::Start() { StartTask(coBoot()); }

Task StartScene::coBoot() {
  Device::SetCursorConfined(true);
  PlatformServices::CheckAndFixDependenciesAsync([](int status) {
    if (!PlatformServices::HasMobileServices()) return;  // a desktop log speaks of no phone services
    if (status == 0)
      Log::Info("Firebase dependencies are available");
    else
      Log::Error("Could not resolve all Firebase dependencies: ", status);
  });
  Device::SetSleepTimeout(-1);
  Log::SetEnabled(false);

  bool tablesLoaded = true;
  TaskHandle tables = StartTask(TableManager::Instance()->Initialize([&tablesLoaded](bool ok) {
    tablesLoaded = ok;
    if (!ok) Log::Error("Fatal! Failed table load");
  }));
  co_await tables;

  GlobalUtils::Instance()->Initialize();
  LocalString::Instance()->Initialize();
  BattleManager::Instance()->SetCurrentStageIndex(1);
  if (int stage = LaunchOptions::Get().stage; stage != 0) {
    // --stage: straight into a run of that stage group, past the menus.
    if (!TableManager::Instance()->stageGroupList.Find(stage)) {
      std::fprintf(stderr, "game: --stage %d: the stage table has no stage with that id\n", stage);
      if (Engine* e = Engine::Current()) e->RequestQuit(2);
      co_return;
    }
    BattleManager::Instance()->SetCurrentStageIndex(stage);
    // The title, which would read the record and start the advertising, is
    // skipped: do both here, so the run pays into the stored progress (never
    // over it) and can offer revives.
    if (AccountManager* account = AccountManager::Instance(); account && account->CheckSaveData())
      account->LocalLoadData();
    AdsManager::Instance()->Initialize(AdsManager::NPA);
    ScreenManager::Instance()->Set(ScreenState::Game);
  } else {
    ScreenManager::Instance()->Set(ScreenState::Intro);
  }
  InitGPGS();
  m_finished = true;
  // The boot goes on without tables (as on a phone), but a run that cannot
  // load its content ends with an error instead of idling on an empty screen.
  if (!tablesLoaded) Engine::Current()->FailRun("");
  const int stage = LaunchOptions::Get().stage;
  if (tablesLoaded && stage != 0 && !TableManager::Instance()->stageGroupList.Find(stage))
    Engine::Current()->FailRun("--stage " + std::to_string(stage) + ": no such stage in the stage table");
}

void StartScene::InitGPGS() {
  if (PlatformServices::IsGamesServiceAuthenticated()) return;
  PlatformServices::InitializeGamesService(/*requestServerAuthCode=*/true, /*forceRefresh=*/false);
  PlatformServices::ActivateGamesService();
}
