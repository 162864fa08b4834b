/*
 * Checks which box areas notice each other and when they report entering, staying and leaving.
 * Objects come from MakeArea, which gives each a body, a box and a TriggerLog; the tests move or
 * switch them, run engine->Step() and compare the counters. PhysicsSystem is installed on the
 * fixture's engine in SetUp, before any body is made. Reports arrive during a step, so a change
 * made by a test shows in the counters only after the next one.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/TimeHolds.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener.h"

namespace {

// Counts what one object hears, by the other object's name.
class TriggerLog : public Component, public TriggerListener {
 public:
  // Running totals that are never reset, so a second meeting of the same pair brings enters to 2.
  int enters = 0, stays = 0, exits = 0;
  std::string lastOther;
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    ++enters;
    lastOther = other.gameObject()->name();
  }
  void OnTriggerStay2D(BoxCollider2D&) override { ++stays; }
  void OnTriggerExit2D(BoxCollider2D&) override { ++exits; }
};

class PhysicsTriggerTest : public EngineFixture {
 protected:
  // The base SetUp comes first because the physics system is installed on the engine the fixture
  // provides.
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsSystem::Install(*engine);
  }

  // Layer and position are set before the body and the box are added. The body has no gravity and
  // a strong drag, so it stays put unless a test moves it.
  GameObject* MakeArea(const char* name, int layer, RigidbodyType2D type, Vec3 pos, Vec2 size = {1, 1}) {
    GameObject* g = GameObject::Create(name);
    g->layer = layer;
    g->transform()->SetPosition(pos);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(0);
    // Without rotation the boxes stay upright, so the distance at which two of them touch is the
    // sum of their half sizes.
    rb->SetFreezeRotation(true);
    rb->SetContinuous(true);
    rb->SetLinearDrag(10);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    g->AddComponent<TriggerLog>();
    return g;
  }

  // Dereferences without a check: the object must still exist and carry a TriggerLog.
  static TriggerLog& LogOf(GameObject* g) { return *g->GetComponent<TriggerLog>(); }
};

struct LayerCase {
  const char* name;
  int layerA;
  RigidbodyType2D typeA;
  int layerB;
  RigidbodyType2D typeB;
  bool touches;
};

TEST_F(PhysicsTriggerTest, LayersAndBodyTypesDecideWhoTouches) {
  using T = RigidbodyType2D;
  const LayerCase cases[] = {
      {"player body vs rising object", PhysicsLayers::Player, T::Dynamic, PhysicsLayers::Enemy, T::Kinematic, true},
      {"attack area vs rising object", PhysicsLayers::Player_Attack, T::Kinematic, PhysicsLayers::Enemy, T::Dynamic,
       true},
      {"attack area vs tutorial obstacle", PhysicsLayers::Player_Attack, T::Kinematic, PhysicsLayers::Enemy_Body,
       T::Dynamic, true},
      {"magnet vs pickup", PhysicsLayers::Player_Magnet, T::Kinematic, PhysicsLayers::Enemy, T::Dynamic, true},
      {"magnet vs tutorial obstacle", PhysicsLayers::Player_Magnet, T::Kinematic, PhysicsLayers::Enemy_Body, T::Dynamic,
       false},
      {"rising objects among themselves", PhysicsLayers::Enemy, T::Dynamic, PhysicsLayers::Enemy, T::Dynamic, false},
      {"player body vs own attack area", PhysicsLayers::Player, T::Dynamic, PhysicsLayers::Player_Attack, T::Kinematic,
       false},
      {"UI touches nothing", PhysicsLayers::UI, T::Dynamic, PhysicsLayers::Default, T::Dynamic, false},
      // Box2D: kinematic against kinematic never makes a contact.
      {"two kinematic bodies", PhysicsLayers::Default, T::Kinematic, PhysicsLayers::Default, T::Kinematic, false},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = MakeArea("a", c.layerA, c.typeA, {0, 0});
    // Two unit boxes with centres 0.5 apart overlap by half their width, so only layers and body
    // types can keep them from touching.
    GameObject* b = MakeArea("b", c.layerB, c.typeB, {0.5f, 0});
    for (int i = 0; i < 3; ++i) engine->Step();
    EXPECT_EQ(LogOf(a).enters, c.touches ? 1 : 0);
    EXPECT_EQ(LogOf(b).enters, c.touches ? 1 : 0);
    // The step that reports the enter also reports a stay, so three steps give one enter and three
    // stays.
    EXPECT_EQ(LogOf(a).stays, c.touches ? 3 : 0);
    // Removed at once, without waiting for the end of a frame, so the next row's pair meets nobody
    // else. The body count after the loop confirms that none is left.
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
  }
  EXPECT_EQ(PhysicsSystem::Current()->bodyCount(), 0u);
}

// Ties the names looked up at run time to the constants the other tests use.
TEST_F(PhysicsTriggerTest, NamedLayersAreKnown) {
  EXPECT_EQ(Layers::NameToLayer("Enemy_Body"), PhysicsLayers::Enemy_Body);
  EXPECT_EQ(Layers::NameToLayer("Player_Attack"), PhysicsLayers::Player_Attack);
  EXPECT_EQ(Layers::NameToLayer("Enemy"), PhysicsLayers::Enemy);
}

TEST_F(PhysicsTriggerTest, ObjectMovedByCodeEntersStaysAndLeaves) {
  GameObject* player = MakeArea("player", PhysicsLayers::Player, RigidbodyType2D::Dynamic, {0, 3.4f}, {0.2f, 0.6f});
  GameObject* rock = MakeArea("rock", PhysicsLayers::Enemy, RigidbodyType2D::Dynamic, {0, -6.4f}, {1, 0.8f});
  TriggerLog& p = LogOf(player);
  TriggerLog& r = LogOf(rock);

  // Rises 4 units per second, like the run's objects at speed 1.
  int frames = 0;
  // The rock has 9.1 units to go before contact, at 4/60 a step: about 137 steps. The limit of 400
  // is shared with the second loop and ends the test if no contact ever comes.
  while (p.enters == 0 && frames < 400) {
    rock->transform()->SetPosition(rock->transform()->position() + Vec3(0, 4.0f / 60.0f));
    engine->Step();
    ++frames;
  }
  ASSERT_EQ(p.enters, 1);
  EXPECT_EQ(r.enters, 1);
  EXPECT_EQ(p.lastOther, "rock");
  EXPECT_EQ(r.lastOther, "player");
  // The rock is within 0.7 of the player when they first touch.
  EXPECT_NEAR(rock->transform()->position().y, 3.4f - 0.7f, 0.07f);
  int staysAtEnter = p.stays;
  EXPECT_EQ(staysAtEnter, 1);
  while (p.exits == 0 && frames < 400) {
    rock->transform()->SetPosition(rock->transform()->position() + Vec3(0, 4.0f / 60.0f));
    engine->Step();
    ++frames;
  }
  EXPECT_EQ(p.exits, 1);
  EXPECT_EQ(r.exits, 1);
  EXPECT_EQ(p.enters, 1);
  // The rock overlaps from 0.7 below the player to 0.7 above, 1.4 units or about 21 steps.
  EXPECT_GT(p.stays, 10);  // every step while overlapping
  // Gravity 0 and no forces: the resting body stays where it was put.
  EXPECT_FLOAT_EQ(player->transform()->position().y, 3.4f);
}

TEST_F(PhysicsTriggerTest, InactiveObjectTouchesNothingAndDestroyRemovesBody) {
  GameObject* a = MakeArea("a", PhysicsLayers::Player, RigidbodyType2D::Dynamic, {0, 0});
  GameObject* b = MakeArea("b", PhysicsLayers::Enemy, RigidbodyType2D::Dynamic, {0, 0});
  engine->Step();
  ASSERT_EQ(LogOf(a).enters, 1);

  // Switching an object off while it overlaps must end the contact with an exit, after which the
  // stays stop growing.
  b->SetActive(false);
  engine->Step();
  EXPECT_EQ(LogOf(a).exits, 1);
  int stays = LogOf(a).stays;
  engine->Step();
  EXPECT_EQ(LogOf(a).stays, stays);

  b->SetActive(true);
  engine->Step();
  // Coming back on in the same place counts as a new meeting.
  EXPECT_EQ(LogOf(a).enters, 2);

  // Read before Destroy(), so the check below can expect exactly one body fewer.
  size_t bodies = PhysicsSystem::Current()->bodyCount();
  GameObject::Destroy(b);
  engine->Step();  // destroyed at the end of this frame
  EXPECT_EQ(PhysicsSystem::Current()->bodyCount(), bodies - 1);
  engine->Step();
  EXPECT_EQ(PhysicsSystem::Current()->overlapCount(), 0u);
  stays = LogOf(a).stays;
  engine->Step();
  EXPECT_EQ(LogOf(a).stays, stays);
}

TEST_F(PhysicsTriggerTest, ChildAreaBelongsToParentBodyAndFollowsIt) {
  // The player's "body" child has its own kinematic body; the "magnet" child
  // has none and belongs to the actor's dynamic body.
  GameObject* actor = MakeArea("actor", PhysicsLayers::Player, RigidbodyType2D::Dynamic, {0, 0}, {0.2f, 0.6f});
  GameObject* magnet = GameObject::Create("magnet", actor);
  magnet->layer = PhysicsLayers::Player_Magnet;
  // The magnet's centre lies at (0, -2) at first, three units left of the coin, so the unit boxes
  // are clear of each other.
  magnet->transform()->SetLocalPosition({0, -2});
  auto* area = magnet->AddComponent<BoxCollider2D>();
  area->SetSize({1, 1});
  // Added by hand because the magnet does not come from MakeArea, which would also have given it a
  // body of its own.
  magnet->AddComponent<TriggerLog>();
  GameObject* coin = MakeArea("coin", PhysicsLayers::Enemy, RigidbodyType2D::Dynamic, {3, -2});
  engine->Step();
  EXPECT_EQ(area->attachedRigidbody(), actor->GetComponent<Rigidbody2D>());
  EXPECT_EQ(LogOf(magnet).enters, 0);

  // Only the parent is moved, which puts the magnet exactly on the coin at (3, -2). The actor's
  // own box is two units above it and reaches only 0.8, so its log must stay at 0.
  actor->transform()->SetPosition({3, 0});
  engine->Step();
  EXPECT_EQ(LogOf(magnet).enters, 1);
  EXPECT_EQ(LogOf(coin).enters, 1);
  EXPECT_EQ(LogOf(actor).enters, 0);  // the magnet's contact is not the body's
}

TEST_F(PhysicsTriggerTest, NoStepWhilePaused) {
  GameObject* a = MakeArea("a", PhysicsLayers::Player, RigidbodyType2D::Dynamic, {0, 0});
  MakeArea("b", PhysicsLayers::Enemy, RigidbodyType2D::Dynamic, {0, 0});
  TimeHolds::Take(TimeHold::Pause, 0);
  // The engine still steps, but physics does not, so the overlap already there goes unreported
  // until the hold is released.
  engine->Step();
  EXPECT_EQ(LogOf(a).enters, 0);
  TimeHolds::Release(TimeHold::Pause);
  engine->Step();
  EXPECT_EQ(LogOf(a).enters, 1);
}

TEST_F(PhysicsTriggerTest, DynamicBodyMovedByVelocityMovesItsObject) {
  GameObject* a = MakeArea("a", PhysicsLayers::Default, RigidbodyType2D::Dynamic, {0, 0});
  auto* rb = a->GetComponent<Rigidbody2D>();
  // The drag of 10 from MakeArea would slow the body, and it would fall short of the distance
  // checked below.
  rb->SetLinearDrag(0);
  rb->SetVelocity({6, 0});
  for (int i = 0; i < 60; ++i) engine->Step();
  // Sixty steps of 1/60 second at 6 units per second make 6 units.
  EXPECT_NEAR(a->transform()->position().x, 6.0f, 0.05f);
}

}  // namespace
