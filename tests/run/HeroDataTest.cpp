/*
 * Feeds one HeroData a chain of damage values, each expected hp building on the one before, and
 * checks that hp stops at zero.
 */
#include <gtest/gtest.h>

#include "run/HeroData.h"

TEST(HeroDataTest, SetHPNeverGoesBelowZero) {
  struct Step {
    int damage;
    int hp;
    bool alive;
  };
  // hp starts at 0; negative damage heals.
  const Step steps[] = {{-3, 3, true}, {5, 0, false}, {-10, 10, true}, {5, 5, true}, {5, 0, false}, {1, 0, false}};
  HeroData hero(nullptr, 0, 7);
  EXPECT_EQ(hero.Level(), 1);
  for (const Step& s : steps) {
    EXPECT_EQ(hero.SetHP(s.damage), s.alive) << s.damage;
    EXPECT_EQ(hero.HP(), s.hp) << s.damage;
  }
}
