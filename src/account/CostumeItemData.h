#pragma once

#include <array>
#include <string>

#include "account/CostumeServerData.h"
#include "account/TokenPrice.h"

struct costumeRow;
struct costume_nameRow;

// One costume as the lobby sees it: its costume row, its names and whether
// the player owns it. The rows are the tables' (read-only, alive as long as
// the tables); either may be absent for an id the tables lack.
class CostumeItemData {
 public:
  // Looks both rows up by the id; a default costume (game parameters
  // quibster_default_costume, tobbin_default_costume) is owned whatever
  // `serverData` says.
  explicit CostumeItemData(CostumeServerData serverData);

  int Id() const { return serverData.Id(); }
  const costumeRow* Base() const { return costumeData; }
  const costume_nameRow* NameData() const { return costumeNameData; }
  bool IsHas() const { return serverData.IsHas(); }

  // The name column of the current language; English for a language outside
  // the twelve; empty without a name row.
  std::string GetCostumeName() const;
  // GetCostumeName with every backslash-n pair (how the table writes a line
  // break) turned into a line break.
  std::string Name_Newline() const;
  // The costume row's two prices (no prices without a row).
  std::array<TokenPrice, 2> Prices() const;
  // Both prices affordable, each tested on its own.
  bool CheckToken() const;
  // Marks the costume owned in memory; the buyer stores the item and saves.
  void BuyCostumeComplete() { serverData.SetHas(true); }

 private:
  const costumeRow* costumeData = nullptr;
  const costume_nameRow* costumeNameData = nullptr;
  CostumeServerData serverData;
};
