/*
 * Tests and pays prices against the token balances held by AccountManager; CanPayEach comes before
 * PayEach, which tests no balance itself.
 */
#include "account/TokenPrice.h"

#include "account/AccountManager.h"
#include "data/LocalString.h"
#include "ui/GlobalUtils.h"
#include "ui/UIPopupManager.h"

// A negative index means the text names no token; 0 is a valid one.
bool TokenPrice::IsPrice() const { return GlobalUtils::GetTokenIndexByText(type) >= 0; }

bool TokenPrice::CanPayEach(std::span<const TokenPrice> prices) {
  const AccountManager* account = AccountManager::Instance();
  if (!account) return false;
  for (const TokenPrice& p : prices)
    if (p.IsPrice() && p.value > account->GetToken(p.type)) return false;
  // An empty list also gets here and counts as payable.
  return true;
}

void TokenPrice::PayEach(std::span<const TokenPrice> prices) {
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  for (const TokenPrice& p : prices)
    if (p.IsPrice()) account->AddToken(p.type, -p.value);
}

void TokenPrice::ShowTokenFailed() { UIPopupManager::Instance()->ShowMsgBox(LocalString::Get("token_failed")); }
