/*
 * Shows the lobby's house at the levels asked for on the command line and replays its upgrade
 * animation without end. StartIfWanted makes the component and gives it the levels, and Start runs
 * coShow, which loads the tables, puts the levels into the account and then builds the house from
 * them. A step that fails ends the run with a message.
 */
#include "tools/HouseGallery.h"

#include <string>

#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

bool HouseGallery::StartIfWanted() {
  const LaunchOptions& launch = LaunchOptions::Get();
  if (launch.showHouse.empty()) return false;
  GameObject::Create("HouseGallery")->AddComponent<HouseGallery>()->levels = launch.showHouse;
  return true;
}

void HouseGallery::Start() { StartTask(coShow()); }

Task HouseGallery::coShow() {
  Camera::EnsureMain();
  bool loaded = false;
  // The callback writes to a local of this coroutine, which stays alive because the next line
  // waits for the task.
  TaskHandle tables = StartTask(TableManager::Instance()->Initialize([&loaded](bool ok) { loaded = ok; }));
  co_await tables;
  Engine* engine = Engine::Current();
  if (!loaded) {
    engine->FailRun("--show-house: the tables did not load (see the errors above)");
    co_return;
  }
  AccountManager* account = AccountManager::Instance();
  HousingManager* housing = HousingManager::Instance();
  if (!account || !housing) {
    engine->FailRun("--show-house: the account is not set up");
    co_return;
  }
  for (int part = 1; part <= HousingManager::PartCount; ++part) {
    // Parts count from 1 and levels from 0: part 3 reads levels[2], so the list needs an entry for
    // each part.
    const int level = levels[size_t(part - 1)], max = housing->GetMaxLevel(part);
    if (level > max) {
      engine->FailRun("--show-house: part " + std::to_string(part) + " has levels 0 to " + std::to_string(max) +
                      ", not " + std::to_string(level));
      co_return;
    }
    // In memory only: the gallery never saves.
    account->SetHouseLevel(part, level);
  }
  housing->LoadHousingLevelBySaveData();
  if (!housing->LoadHousing()) {
    engine->FailRun(std::string("--show-house: no house picture '") + HousingManager::HousingRootPath + "'");
    co_return;
  }
  co_await WaitSeconds{FirstUpgrade};  // task phase
  while (true) {
    // Parts at level 0 are not built and are skipped.
    for (int part = 1; part <= HousingManager::PartCount; ++part)
      if (housing->GetLevel(part) > 0) housing->RefreshImage(part, true);
    co_await WaitSeconds{UpgradeEvery};  // task phase
  }
}
