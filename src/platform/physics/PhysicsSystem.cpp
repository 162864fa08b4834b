#include "platform/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener.h"

namespace {
BoxCollider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer); }

// Box2D 2.4 defaults; the game's areas are few and simple.
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
}  // namespace

// Contacts begin and end inside b2World::Step (and end when a fixture or
// body goes away), when the world is locked: they are only recorded here and
// delivered after the step.
class PhysicsSystem::ContactListener : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsSystem& system) : m_system(system) {}
  void BeginContact(b2Contact* contact) override {
    m_system.BeginContact(contact->GetFixtureA(), contact->GetFixtureB());
  }
  void EndContact(b2Contact* contact) override { m_system.EndContact(contact->GetFixtureA(), contact->GetFixtureB()); }

 private:
  PhysicsSystem& m_system;
};

class PhysicsSystem::ContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    BoxCollider2D* ca = ColliderOf(a);
    BoxCollider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return PhysicsLayers::Collides(ca->gameObject()->layer, cb->gameObject()->layer);
  }
};

PhysicsSystem::PhysicsSystem()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      m_listener(std::make_unique<ContactListener>(*this)),
      m_filter(std::make_unique<ContactFilter>()) {
  PhysicsLayers::DefineGameLayers();
  m_world->SetContactListener(m_listener.get());
  m_world->SetContactFilter(m_filter.get());
  s_current = this;
}

PhysicsSystem::~PhysicsSystem() {
  // Components normally go first (the engine clears the scene before its
  // systems); any still alive forget the world before it goes.
  for (Rigidbody2D* rb : m_bodies) {
    rb->m_body = nullptr;
    rb->m_system = nullptr;
  }
  for (BoxCollider2D* c : m_colliders) {
    c->m_fixture = nullptr;
    c->m_fixtureBody = nullptr;
    c->m_ownBody = nullptr;
    c->m_system = nullptr;
  }
  m_world->SetContactListener(nullptr);
  if (s_current == this) s_current = nullptr;
}

PhysicsSystem* PhysicsSystem::Get() {
  if (s_current) return s_current;
  Engine* engine = Engine::Current();
  return engine ? Install(*engine) : nullptr;
}

PhysicsSystem* PhysicsSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<PhysicsSystem>()) return existing;
  return static_cast<PhysicsSystem*>(engine.AddSystem(std::make_unique<PhysicsSystem>()));
}

Vec2 PhysicsSystem::gravity() const {
  b2Vec2 g = m_world->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vec2 gravity) { m_world->SetGravity({gravity.x, gravity.y}); }

size_t PhysicsSystem::overlapCount() const {
  return size_t(std::count_if(m_overlaps.begin(), m_overlaps.end(), [](const Overlap& o) { return o.alive; }));
}

void PhysicsSystem::AddBody(Rigidbody2D* body) {
  if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end()) m_bodies.push_back(body);
}

void PhysicsSystem::RemoveBody(Rigidbody2D* body) { std::erase(m_bodies, body); }

void PhysicsSystem::AddCollider(BoxCollider2D* collider) {
  if (std::find(m_colliders.begin(), m_colliders.end(), collider) == m_colliders.end()) m_colliders.push_back(collider);
}

void PhysicsSystem::RemoveCollider(BoxCollider2D* collider) { std::erase(m_colliders, collider); }

void PhysicsSystem::BeginContact(b2Fixture* a, b2Fixture* b) {
  // Solid against solid is a physical collision, not a trigger contact.
  if (!a->IsSensor() && !b->IsSensor()) return;
  Overlap o;
  o.a = a;
  o.b = b;
  o.colliderA = ColliderOf(a);
  o.colliderB = ColliderOf(b);
  m_overlaps.push_back(o);
}

void PhysicsSystem::EndContact(b2Fixture* a, b2Fixture* b) {
  for (Overlap& o : m_overlaps) {
    if (!o.alive || !((o.a == a && o.b == b) || (o.a == b && o.b == a))) continue;
    o.alive = false;
    if (o.entered) m_exits.push_back({o.colliderA, o.colliderB});
    return;
  }
}

void PhysicsSystem::OnPhysics(float deltaTime) {
  if (deltaTime <= 0) return;
  Step(deltaTime);
}

void PhysicsSystem::Step(float deltaTime) {
  SyncBeforeStep();
  m_world->Step(deltaTime, VelocityIterations, PositionIterations);
  SyncAfterStep();
  DeliverTriggers();
}

void PhysicsSystem::SyncBeforeStep() {
  for (Rigidbody2D* rb : m_bodies) {
    if (!rb->m_body) continue;
    Transform* t = rb->transform();
    Vec3 p = t->position();
    float r = t->rotation();
    if (p.x != rb->m_syncedPosition.x || p.y != rb->m_syncedPosition.y || r != rb->m_syncedRotation) {
      rb->m_body->SetTransform({p.x, p.y}, r * DegToRad);
      rb->m_syncedPosition = p;
      rb->m_syncedRotation = r;
    }
  }
  // Index loop: Refresh never adds colliders, but keep it robust to that.
  for (size_t i = 0; i < m_colliders.size(); ++i) m_colliders[i]->Refresh(*this);
}

void PhysicsSystem::SyncAfterStep() {
  for (Rigidbody2D* rb : m_bodies) {
    b2Body* body = rb->m_body;
    if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    b2Vec2 bp = body->GetPosition();
    float r = rb->m_freezeRotation ? rb->m_syncedRotation : body->GetAngle() * RadToDeg;
    if (bp.x == rb->m_syncedPosition.x && bp.y == rb->m_syncedPosition.y && r == rb->m_syncedRotation) continue;
    Transform* t = rb->transform();
    t->SetPosition({bp.x, bp.y, rb->m_syncedPosition.z});
    if (!rb->m_freezeRotation) t->SetRotation(r);
    // What the transform reads back, so that a round-off is not taken for a move by code.
    rb->m_syncedPosition = t->position();
    rb->m_syncedRotation = t->rotation();
  }
}

void PhysicsSystem::Deliver(const Ref<BoxCollider2D>& self, const Ref<BoxCollider2D>& other, Event event) {
  BoxCollider2D* me = self.Get();
  if (!me) return;
  GameObject* obj = me->gameObject();
  // Index loop and fresh lookups: a callback may add components or destroy either area.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component* c = obj->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<TriggerListener*>(c);
    if (!listener) continue;
    BoxCollider2D* o = other.Get();
    if (!o || !self.Get()) return;
    switch (event) {
      case Event::Enter:
        listener->OnTriggerEnter2D(*o);
        break;
      case Event::Stay:
        listener->OnTriggerStay2D(*o);
        break;
      case Event::Exit:
        listener->OnTriggerExit2D(*o);
        break;
    }
  }
}

void PhysicsSystem::DeliverTriggers() {
  // Callbacks may end contacts (disable areas, destroy bodies): those pairs are
  // marked dead at once and skipped; their exits wait for the next step.
  auto exits = std::move(m_exits);
  m_exits.clear();
  for (const Exit& e : exits) {
    Deliver(e.colliderA, e.colliderB, Event::Exit);
    Deliver(e.colliderB, e.colliderA, Event::Exit);
  }
  size_t n = m_overlaps.size();
  for (size_t i = 0; i < n; ++i) {
    if (!m_overlaps[i].alive || m_overlaps[i].entered) continue;
    m_overlaps[i].entered = true;
    Ref<BoxCollider2D> a = m_overlaps[i].colliderA, b = m_overlaps[i].colliderB;
    Deliver(a, b, Event::Enter);
    if (m_overlaps[i].alive) Deliver(b, a, Event::Enter);
  }
  for (size_t i = 0; i < n; ++i) {
    if (!m_overlaps[i].alive || !m_overlaps[i].entered) continue;
    Ref<BoxCollider2D> a = m_overlaps[i].colliderA, b = m_overlaps[i].colliderB;
    Deliver(a, b, Event::Stay);
    if (m_overlaps[i].alive) Deliver(b, a, Event::Stay);
  }
  std::erase_if(m_overlaps, [](const Overlap& o) { return !o.alive; });
}
