#pragma once

#include "AccountFixture.h"
#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "ui/GlobalUtils.h"

// The account fixture with the shipped costume tables and the game
// parameters read (the two default costumes), plus test costumes 9001 ...
// whose prices the cases need.
class CostumeFixture : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    GlobalUtils::Instance()->Initialize();
  }
  void AddTestRows(TableManager& t) override {
    LoadTable("costumeFile", t.costumeList);
    LoadTable("costume_nameFile", t.costume_nameList);
    // id, filename, icon, unlock, price 1, price 2
    ASSERT_FALSE(t.costumeList
                     .SetRow("9001,Char/Costume/miner,,1,coin,400,,0\n"
                             "9002,Char/Costume/miner,,1,coin,400,gem_1,8\n"
                             "9003,Char/Costume/miner,,1,coin,300,coin,300\n"
                             "9004,Char/Costume/miner,,1,gem_6,5,,0\n"
                             "9005,Char/Costume/miner,,1,coin,100,gold,999\n")
                     .has_value());
    ASSERT_FALSE(
        t.costume_nameList.SetRow("9001,두 줄\\n이름,Two\\nLines,Zwei\\nZeilen,a,b,c,d,e,f,g,h,i\n").has_value());
  }
  AccountManager* account() { return AccountManager::Instance(); }
};
