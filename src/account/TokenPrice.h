#pragma once

#include <cstdint>
#include <span>
#include <string>

// One price of a costume or a house level: a token name and an amount.
// Costume and housing rows carry two; each is tested and paid on its own.
struct TokenPrice {
  std::string type;  // "coin", "gem_1" ... "gem_6"; anything else is no price
  int32_t value = 0;

  // True when `type` names a token (exact case).
  bool IsPrice() const;
  // True when every price is either no price or not above its token's
  // balance. Two prices of one token are tested separately, not summed.
  static bool CanPayEach(std::span<const TokenPrice> prices);
  // Subtracts every price from its token's balance (no price: nothing).
  // The caller has tested them and saves the record afterwards.
  static void PayEach(std::span<const TokenPrice> prices);
  // The message box "token_failed" (not enough coins or gems).
  static void ShowTokenFailed();
};
