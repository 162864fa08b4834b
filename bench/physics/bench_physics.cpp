// One physics step of a busy run: 200 rising trigger areas in three lanes,
// the player's body, attack and magnet areas among them. Goal: 0.3 ms or
// less per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener.h"

namespace {

// Lanes are 2.2 apart and the rising boxes 1 wide, which leaves a gap of 1.2 between neighbouring
// lanes.
constexpr float LaneX[3] = {-2.2f, 0.0f, 2.2f};
constexpr float Bottom = -6.4f, Top = 8.3f;  // view edges and 1.3 view heights
// About 0.067 units a step, so the 14.7 units from Bottom to Top take about 221 steps.
constexpr float Rise = 4.0f / 60.0f;         // units per frame at map speed 1

class ContactCounter : public Component, public TriggerListener {
 public:
  // Enter and stay callbacks both add to this, so a lasting overlap keeps counting after the step
  // in which it began.
  int64_t count = 0;
  void OnTriggerEnter2D(BoxCollider2D&) override { ++count; }
  void OnTriggerStay2D(BoxCollider2D&) override { ++count; }
};

// `pos` is local to `parent`, and a null parent is passed for the top-level areas. A Static area
// gets a collider but no Rigidbody2D.
GameObject* Area(const char* name, GameObject* parent, int layer, RigidbodyType2D type, Vec3 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->layer = layer;
  g->transform()->SetLocalPosition(pos);
  if (type != RigidbodyType2D::Static) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    // No gravity, so the bodies don't fall and the benchmark's own SetPosition() calls set the
    // pace of the climb.
    rb->SetGravityScale(0);
    rb->SetContinuous(true);
    rb->SetFreezeRotation(true);
    rb->SetLinearDrag(10);
  }
  g->AddComponent<BoxCollider2D>()->SetSize(size);
  return g;
}

void BM_PhysicsStep200(benchmark::State& state) {
  EngineOptions o = BenchOptions("physics");
  Engine engine(o);
  if (!engine.Init()) {
    state.SkipWithError("engine did not start");
    return;
  }
  PhysicsSystem* physics = PhysicsSystem::Install(engine);

  GameObject* player =
      Area("player", nullptr, PhysicsLayers::Player, RigidbodyType2D::Dynamic, {0, 3.4f}, {0.2f, 0.6f});
  auto* counter = player->AddComponent<ContactCounter>();
  Area("body", player, PhysicsLayers::Player_Attack, RigidbodyType2D::Kinematic, {0, -0.3f}, {0.8f, 2.5f});
  // Six units wide, so it spans x from -3 to 3 and reaches the boxes of all three lanes, the outer
  // ones ending at 2.7.
  Area("magnet", player, PhysicsLayers::Player_Magnet, RigidbodyType2D::Static, {0, 0}, {6, 3});

  std::vector<Transform*> rising;
  // 200 areas in three lanes make 67 rows (i / 3 runs from 0 to 66), about 0.22 apart. The boxes
  // are 0.8 high, so each one overlaps its nearest neighbours in the lane, which keeps the field
  // dense.
  const float spacing = (Top - Bottom) / 67.0f;
  for (int i = 0; i < 200; ++i) {
    GameObject* g = Area("enemy", nullptr, PhysicsLayers::Enemy, RigidbodyType2D::Dynamic,
                         {LaneX[i % 3], Bottom + spacing * float(i / 3)}, {1, 0.8f});
    rising.push_back(g->transform());
  }
  // One step before timing, so the first pass over the newly made areas is not measured.
  physics->Step(1.0f / 60.0f);

  for (auto _ : state) {
    for (Transform* t : rising) {
      Vec3 p = t->position();
      p.y += Rise;
      // An area past the top starts again at the bottom, which keeps all 200 in the field however
      // many iterations run: 8.28 becomes 8.35, which is over 8.3, so it goes to -6.4.
      if (p.y > Top) p.y = Bottom;
      t->SetPosition(p);
    }
    physics->Step(1.0f / 60.0f);
  }
  state.counters["overlaps"] = double(physics->overlapCount());
  state.counters["contacts_per_step"] = benchmark::Counter(double(counter->count) / double(state.iterations()));
  // Empties the scene while the engine and its physics still exist; the local engine is destroyed
  // on return.
  engine.scene().Clear();
}
BENCHMARK(BM_PhysicsStep200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
