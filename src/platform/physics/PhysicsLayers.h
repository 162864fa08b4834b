#pragma once

#include <cstdint>

// The game's named object layers and the collision matrix that decides which
// pairs of layers can touch. Trigger areas on layers that do not collide never
// see each other (Box2D never even creates the contact).
//
//   Default        anything not placed elsewhere; touches every layer but UI
//   UI             interface objects; touches nothing
//   Player         the player's body area
//   Player_Attack  the player's attack area (the "body" child)
//   Player_Magnet  the player's magnet area (the "magnet" child)
//   Enemy          obstacles, moles and pickups rising towards the player
//   Enemy_Body     obstacles of the first stage (the tutorial run)
//
// The player's three areas never touch each other, the rising objects never
// touch each other (a few hundred of them share three lanes), and the magnet
// ignores obstacles on Enemy_Body. Main thread only.
class PhysicsLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int UI = 5;
  static constexpr int Player = 8;
  static constexpr int Player_Attack = 9;
  static constexpr int Player_Magnet = 10;
  static constexpr int Enemy = 11;
  static constexpr int Enemy_Body = 12;

  // Names the layers above (Layers::NameToLayer finds them) and installs the
  // matrix described above. Safe to call again: it restores that matrix.
  static void DefineGameLayers();

  // Layers outside 0..31 never collide.
  static bool Collides(int layerA, int layerB);
  static void SetCollision(int layerA, int layerB, bool collide);
  // Bit i of the mask is set when `layer` collides with layer i.
  static uint32_t CollisionMask(int layer);
};
