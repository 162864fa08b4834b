#pragma once

#include <map>
#include <string>

struct heroRow;

// The run-time record of one actor of a run (the player or a spawned
// object): its hero row, its invincibility flags and the power-up durations.
// Table rows live as long as the tables, so the row pointer stays valid.
class HeroData {
 public:
  // The team and level values are accepted for the callers' sake and change
  // nothing: every actor is level 1.
  HeroData(const heroRow* row, int team, int levelValue);

  const heroRow* Base() const { return baseData; }
  // The hero row's id; 0 without a row.
  int HeroId() const;
  int Level() const { return level; }
  int Exp() const { return exp; }
  int HP() const { return hp; }

  // Seconds, from game_parameter row 1; 0 without it.
  float ShieldDuration() const;
  float PowerUpDuration() const;
  float GoldUpDuration() const;
  float MagnetDuration() const;

  bool IsInvincible() const { return isInvincible || isInvincibleBlink; }
  bool IsInvincibleBlink() const { return isInvincibleBlink; }
  void SetInvincible(bool flag) { isInvincible = flag; }
  void SetInvincibleBlink(bool flag) { isInvincibleBlink = flag; }
  // hp -= damage, not below 0; true while the unclamped result is above 0.
  bool SetHP(int damage);

  std::map<std::string, float> addStat;

 private:
  const heroRow* baseData = nullptr;
  int level = 1;
  int exp = 0;
  int hp = 0;
  bool isInvincible = false;
  bool isInvincibleBlink = false;
};
