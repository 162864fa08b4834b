/*
 * Carries a costume from the menu into the account: buying pays and records ownership, choosing
 * wears or tries on, and restoring dresses the character from the saved id. Every refusal returns
 * before the first change, so a failed call leaves wallet, record and dressing lists alone.
 */
#include "account/CostumeShop.h"

#include "account/AccountManager.h"
#include "account/CostumeItemData.h"
#include "account/MissionManager.h"
#include "data/TableManager.h"
#include "data/costumeRow.h"
#include "platform/Log.h"

CostumeShop::BuyResult CostumeShop::Buy(CostumeItemData& item) {
  if (!item.Base()) {
    Log::Error("CostumeShop: no costume row ", item.Id(), " to buy");
    return BuyResult::NoCostume;
  }
  if (item.IsHas()) return BuyResult::AlreadyOwned;
  AccountManager* account = AccountManager::Instance();
  if (!account) return BuyResult::NoCostume;
  if (!item.CheckToken()) {
    TokenPrice::ShowTokenFailed();
    return BuyResult::TokenFailed;
  }
  item.BuyCostumeComplete();
  std::array<TokenPrice, 2> prices = item.Prices();
  TokenPrice::PayEach(prices);
  // Runs ahead of LocalSaveData, so whatever the mission step puts into the record goes out in the
  // same write as the payment and the item.
  if (MissionManager* missions = MissionManager::Instance())
    missions->ExecuteMission(int(MissionManager::MissionType::costume_count), 1, true);
  account->AddItem(item.Id());
  account->LocalSaveData();
  return BuyResult::Bought;
}

bool CostumeShop::Choose(const CostumeItemData& item) {
  if (!item.Base()) {
    Log::Error("CostumeShop: no costume row ", item.Id(), " to choose");
    return false;
  }
  AccountManager* account = AccountManager::Instance();
  if (!account) return false;
  if (!item.IsHas()) {
    account->SetTempPlayerEquip(item.Id());
    return true;
  }
  account->SetTempPlayerEquip(0);
  // This sets the dressing list; SetEquipId sets the saved id. Both are needed, because
  // RestoreWorn reads the saved id at a later lobby load.
  account->SetPlayerEquip(*item.Base());
  account->SetEquipId(item.Id());
  account->LocalSaveData();
  return true;
}

bool CostumeShop::RestoreWorn() {
  AccountManager* account = AccountManager::Instance();
  if (!account) return false;
  const costumeRow* row = TableManager::Instance()->costumeList.GetRow(account->Player_Equipped_Item());
  if (!row) return false;
  account->SetPlayerEquip(*row);
  return true;
}
