#pragma once

#include <string>

#include "EngineFixture.h"
#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Files.h"

// The headless engine with the shipped tables that the account reads
// (stages, missions, housing, heroes and drops), grouped as at boot, and
// the account set up as Game::Install does.
class AccountFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TableManager::DestroyInstanceForTests();
    TableManager* t = TableManager::Instance();
    LoadTable("stageFile", t->stageList);
    LoadTable("missionFile", t->missionList);
    LoadTable("heroFile", t->heroList);
    LoadTable("game_itemFile", t->game_itemList);
    LoadTable("itemFile", t->itemList);
    LoadTable("game_parameterFile", t->game_parameterList);
    LoadTable("local_stringFile", t->local_stringList);
    LoadTable("housingFile", t->housingList);
    AddTestRows(*t);
    t->InitializeGroup();
    AccountManager::SetUp();
  }
  // Extra rows a test needs, added before the groups are built.
  virtual void AddTestRows(TableManager&) {}
  void TearDown() override {
    EngineFixture::TearDown();
    TableManager::DestroyInstanceForTests();
  }

  template <class List>
  static void LoadTable(const std::string& file, List& list) {
    std::string text;
    ASSERT_TRUE(Files::ReadFile(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/Tables/" + file + ".txt", text,
                                Files::MaxContentBytes));
    ASSERT_FALSE(list.SetRow(text).has_value()) << file;
  }
};
