#include "account/AccountManager.h"

#include "platform/Prefs.h"

bool AccountManager::CheckSaveData() const { return !Prefs::GetString(PrefUserData, "").empty(); }

void AccountManager::Initialize() {}

void AccountManager::LocalSaveData() {}
