/*
 * Keeps a 32-by-32 bit matrix in which bit b of row a says whether layers a and b may touch.
 * SetCollision writes both halves, so the answer is the same whichever layer is passed first.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>

#include "platform/Layers.h"

namespace {
// Built on first use with every pair colliding, so lookups made before DefineGameLayers already
// get an answer.
std::array<uint32_t, 32>& Matrix() {
  static std::array<uint32_t, 32> masks = [] {
    std::array<uint32_t, 32> m;
    m.fill(0xffffffffu);
    return m;
  }();
  return masks;
}

bool Valid(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

bool PhysicsLayers::Collides(int layerA, int layerB) {
  if (!Valid(layerA) || !Valid(layerB)) return false;
  return (Matrix()[size_t(layerA)] >> layerB) & 1u;
}

void PhysicsLayers::SetCollision(int layerA, int layerB, bool collide) {
  if (!Valid(layerA) || !Valid(layerB)) return;
  auto& m = Matrix();
  if (collide) {
    m[size_t(layerA)] |= 1u << layerB;
    m[size_t(layerB)] |= 1u << layerA;
  } else {
    m[size_t(layerA)] &= ~(1u << layerB);
    m[size_t(layerB)] &= ~(1u << layerA);
  }
}

uint32_t PhysicsLayers::CollisionMask(int layer) { return Valid(layer) ? Matrix()[size_t(layer)] : 0u; }

void PhysicsLayers::DefineGameLayers() {
  Layers::Define(Player, "Player");
  Layers::Define(Player_Attack, "Player_Attack");
  Layers::Define(Player_Magnet, "Player_Magnet");
  Layers::Define(Enemy, "Enemy");
  Layers::Define(Enemy_Body, "Enemy_Body");

  // Start from all pairs colliding, then only clear bits: for Player_Magnet (10) and Enemy_Body
  // (12), row 10 loses bit 12 and row 12 loses bit 10.
  Matrix().fill(0xffffffffu);
  for (int i = 0; i < 32; ++i) SetCollision(UI, i, false);
  const int player[] = {Player, Player_Attack, Player_Magnet};
  for (int a : player)
    for (int b : player) SetCollision(a, b, false);
  const int rising[] = {Enemy, Enemy_Body};
  for (int a : rising)
    for (int b : rising) SetCollision(a, b, false);
  SetCollision(Player_Magnet, Enemy_Body, false);
}
