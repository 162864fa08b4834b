#pragma once

#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class b2Body;
class b2Fixture;
class b2World;
class BoxCollider2D;
class Engine;
class Rigidbody2D;

// The 2D physics world (Box2D 2.4). Each frame, in the physics phase:
//   1. bodies whose objects were moved by code are placed where the objects are,
//      and box areas are (re)attached and reshaped as their objects changed;
//   2. the world steps by the frame's scaled time (no step at time scale 0);
//   3. objects of bodies moved by the simulation follow their bodies;
//   4. trigger exits, enters and stays are delivered (TriggerListener).
// One system per engine; components find it through Get(). Main thread only.
class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The system of the running engine, added to it on first use; nullptr
  // without an engine.
  static PhysicsSystem* Get();
  static PhysicsSystem* Current() { return s_current; }
  static PhysicsSystem* Install(Engine& engine);

  void OnPhysics(float deltaTime) override;
  // The whole physics phase for `deltaTime` seconds (also used by benchmarks).
  void Step(float deltaTime);

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  size_t bodyCount() const { return m_bodies.size(); }
  // Pairs of areas overlapping after the last step.
  size_t overlapCount() const;

 private:
  friend class Rigidbody2D;
  friend class BoxCollider2D;
  class ContactListener;
  class ContactFilter;

  struct Overlap {
    b2Fixture* a = nullptr;
    b2Fixture* b = nullptr;
    Ref<BoxCollider2D> colliderA, colliderB;
    bool entered = false;  // enter delivered
    bool alive = true;
  };
  struct Exit {
    Ref<BoxCollider2D> colliderA, colliderB;
  };
  enum class Event { Enter, Stay, Exit };

  b2World& world() { return *m_world; }
  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(BoxCollider2D* collider);
  void RemoveCollider(BoxCollider2D* collider);

  void BeginContact(b2Fixture* a, b2Fixture* b);
  void EndContact(b2Fixture* a, b2Fixture* b);
  void SyncBeforeStep();
  void SyncAfterStep();
  void DeliverTriggers();
  void Deliver(const Ref<BoxCollider2D>& self, const Ref<BoxCollider2D>& other, Event event);

  static inline PhysicsSystem* s_current = nullptr;
  std::unique_ptr<b2World> m_world;
  std::unique_ptr<ContactListener> m_listener;
  std::unique_ptr<ContactFilter> m_filter;
  std::vector<Rigidbody2D*> m_bodies;       // enabled, registered in OnEnable
  std::vector<BoxCollider2D*> m_colliders;  // enabled, registered in OnEnable
  std::vector<Overlap> m_overlaps;
  std::vector<Exit> m_exits;
};
