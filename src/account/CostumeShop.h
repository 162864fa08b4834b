#pragma once

class CostumeItemData;

// The costume menu's two actions on one costume of AccountManager's list:
// buying it and choosing it. The menu only presents; the rules are here.
// Main thread; each action that changes the record saves it.
class CostumeShop {
 public:
  enum class BuyResult {
    Bought,        // paid, owned, counted for the missions, stored and saved
    TokenFailed,   // a price is above its balance: nothing changed
    AlreadyOwned,  // nothing to buy: nothing changed
    NoCostume,     // the id has no costume row (or no account is set up): nothing changed
  };

  // Tests both prices separately, then marks the costume owned, pays both,
  // counts one costume_count mission, adds the saved item and saves.
  // Buying does not put the costume on. TokenFailed also shows the message
  // box "token_failed".
  static BuyResult Buy(CostumeItemData& item);

  // An owned costume is worn: equip_id and the dressing list, then saved;
  // the try-on is cleared. Any other is only tried on (the try-on list,
  // nothing saved). False when the id has no costume row (nothing changes).
  static bool Choose(const CostumeItemData& item);

  // At lobby load: dresses the character in the saved equip_id when the
  // costume table has it (true); otherwise the dressing list stays as it is
  // and the run falls back to the character's default costume.
  static bool RestoreWorn();
};
