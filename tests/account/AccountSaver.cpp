// Helper of kill_during_account_save.py: the account of the game, headless,
// passing save points until killed or until its coin balance reaches LAST.
// Save point k sets the balance to k (one coin more), stage 10101's best
// distance and score, and a mission count, saves, and lets one frame hand
// the preferences to their writer; it then prints "saved K RECORD", the
// record's stored text. Every tenth save point it also waits for the disk
// and prints "stored K". It starts from what DIR holds (Initialize, itself
// a save point, printed as "saved K RECORD" for the balance it loaded).
//
//   account_saver DIR LAST
#include <cstdio>
#include <cstdlib>
#include <string>

#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {
template <class List>
bool LoadTable(const std::string& file, List& list) {
  std::string text;
  if (!Files::ReadFile(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/Tables/" + file + ".txt", text,
                       Files::MaxContentBytes))
    return false;
  return !list.SetRow(text).has_value();
}

void Print(const char* what, int k, const std::string& text = "") {
  std::printf("%s %d%s%s\n", what, k, text.empty() ? "" : " ", text.c_str());
  std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: account_saver DIR LAST\n");
    return 2;
  }
  const int last = std::atoi(argv[2]);
  EngineOptions o;
  o.headless = true;
  o.fixedStep = true;
  o.noRender = true;
  o.dataDir = argv[1];
  o.packageDir = GAME_PACKAGE_DIR;
  Engine engine(o);
  if (!engine.Init()) return 1;
  TableManager* t = TableManager::Instance();
  if (!LoadTable("stageFile", t->stageList) || !LoadTable("missionFile", t->missionList) ||
      !LoadTable("housingFile", t->housingList))
    return 1;
  t->InitializeGroup();
  AccountManager::SetUp();
  AccountManager* account = AccountManager::Instance();
  account->Initialize();
  engine.Step();
  Print("saved", account->Coin(), Prefs::GetString(AccountManager::PrefUserData));
  for (int k = account->Coin() + 1; k <= last; ++k) {
    account->AddCoin(1);
    account->SetStageDistance(10101, k);
    account->SetStageScore(10101, 7 * k);
    MissionManager::Instance()->ExecuteMission(int(MissionManager::MissionType::retry), 1, true);
    account->LocalSaveData();
    engine.Step();
    Print("saved", k, Prefs::GetString(AccountManager::PrefUserData));
    if (k % 10 == 0) {
      Prefs::WaitForWrites();
      Print("stored", k);
    }
  }
  Prefs::SaveIfChanged(/*now=*/true);
  return 0;
}
