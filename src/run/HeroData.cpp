/*
 * Reads the power-up durations from the shared parameter row on each call, so they don't depend on
 * the actor's own hero row, and keeps the actor's hit points from going negative.
 */
#include "run/HeroData.h"

#include "data/TableManager.h"

namespace {
const game_parameterRow* Parameters() { return TableManager::Instance()->game_parameterList.GetRow(1); }
}  // namespace

HeroData::HeroData(const heroRow* row, int /*team*/, int /*levelValue*/) : baseData(row) {}

int HeroData::HeroId() const { return baseData ? baseData->id : 0; }

float HeroData::ShieldDuration() const {
  const game_parameterRow* p = Parameters();
  return p ? p->default_shield_up : 0;
}

float HeroData::PowerUpDuration() const {
  const game_parameterRow* p = Parameters();
  return p ? p->default_power_up : 0;
}

float HeroData::GoldUpDuration() const {
  const game_parameterRow* p = Parameters();
  return p ? p->default_gold_up : 0;
}

float HeroData::MagnetDuration() const {
  const game_parameterRow* p = Parameters();
  return p ? p->default_magnet_up : 0;
}

bool HeroData::SetHP(int damage) {
  // With hp 3, damage 5 gives -2: hp becomes 0 and the answer is false. Damage equal to hp also
  // answers false, and negative damage raises hp.
  int result = hp - damage;
  hp = result < 0 ? 0 : result;
  return result > 0;
}
