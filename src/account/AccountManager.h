#pragma once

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
};
