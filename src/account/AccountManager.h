#pragma once

#include <vector>

#include "core/MonoSingleton.h"

// Owner of the player's progress: one save record kept as JSON text in the
// stored preference "User_Data", read once per launch and rewritten whole
// at every save point.
class AccountManager : public MonoSingleton<AccountManager> {
 public:
  static constexpr const char* PrefUserData = "User_Data";

  // True when the stored preferences hold a non-empty "User_Data" text.
  bool CheckSaveData() const;
  // Reads the stored record (or builds a new one) and saves it.
  void Initialize();
  // Writes the record to "User_Data".
  void LocalSaveData();
  // Costume ids the player's character wears (the last decides the skeleton);
  // empty until the save record is read: the run then dresses the default costume.
  const std::vector<int>& PlayerEquipList() const { return playerEquipList; }

 private:
  std::vector<int> playerEquipList;
};
