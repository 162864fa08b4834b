#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

class ActorCostume;
class GameObject;

// Developer gallery of a run's field art, started by main in place of the
// boot routine (--show-field PAGE), for screenshots:
//   1  obstacles in every width, moles and the breakable marker on a map
//   2  pickups (coins in both looks, boxes, gems, power-ups), the shield
//      bubble on the player, and two moles
//      that are hit, taken back and hit again (their two hit animations)
//   3  one-shot effects in a grid, replayed every ReplaySeconds
//   4  a run scene: power dash, magnet and trail on the player, the looping
//      background effects, wide breaks, lane pillars and flying pickups
//   5  a real run of stage 10101, steered just enough to meet everything,
//      with the magnet (5-10 s), a fever dash (12-15 s) and the shield (17 s on)
// Loads the tables itself (the player's costume).
class FieldGallery : public Component {
 public:
  static constexpr float ReplaySeconds = 1.5f;
  static constexpr int Pages = 5;

  // True when the command line asked for the gallery; then makes it.
  static bool StartIfWanted();

  int page = 0;

  FieldGallery();
  ~FieldGallery() override;

 protected:
  void Start() override;

 private:
  Task coShow();
  GameObject* Spawn(const std::string& path, Vec3 position);
  GameObject* MakePlayer(Vec3 position);
  void ShowObstacles();
  void ShowPickups();
  Task coEffects();
  Task coRunScene();
  Task coMoleHits();
  Task coRealRun();

  std::unique_ptr<ActorCostume> m_costume;
  std::vector<GameObject*> m_moles;
  GameObject* m_player = nullptr;
};
