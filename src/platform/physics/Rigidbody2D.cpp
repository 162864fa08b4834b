/*
 * Mirrors a component's settings and pose into a Box2D body. Setters store the value first and
 * forward it only when a body exists, so values set earlier reach the body through CreateBody.
 * OnEnable creates or revives the body, OnDisable only switches it off, and DestroyBody ends it.
 * The synced position and rotation hold the pose last shared by transform and body, which
 * PhysicsSystem compares to tell when either side has moved.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  m_type = type;
  if (m_body) m_body->SetType(ToBox2D(type));
}

void Rigidbody2D::SetGravityScale(float scale) {
  m_gravityScale = scale;
  if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetContinuous(bool continuous) {
  m_continuous = continuous;
  if (m_body) m_body->SetBullet(continuous);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  m_freezeRotation = freeze;
  if (m_body) m_body->SetFixedRotation(freeze);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  m_linearDrag = drag;
  if (m_body) m_body->SetLinearDamping(drag);
}

Vec2 Rigidbody2D::velocity() const {
  // Without a body this returns the last velocity set, which CreateBody also uses as the starting
  // velocity.
  if (!m_body) return m_pendingVelocity;
  b2Vec2 v = m_body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  m_pendingVelocity = velocity;
  if (m_body) m_body->SetLinearVelocity({velocity.x, velocity.y});
}

Vec2 Rigidbody2D::position() const {
  if (!m_body) return transform()->position().xy();
  b2Vec2 p = m_body->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 position) {
  // The body has only x and y, so the object's depth is read first and written back unchanged.
  Vec3 p = transform()->position();
  transform()->SetPosition({position.x, position.y, p.z});
  if (m_body) {
    m_body->SetTransform({position.x, position.y}, m_body->GetAngle());
    m_syncedPosition = transform()->position();
    m_syncedRotation = transform()->rotation();
  }
}

void Rigidbody2D::AddForce(Vec2 force) {
  // Without a body the force is dropped, unlike a velocity, which is kept for CreateBody.
  if (m_body && m_type == RigidbodyType2D::Dynamic) m_body->ApplyForceToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::simulated() const { return m_body && m_body->IsEnabled(); }

void Rigidbody2D::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Get();
  if (!system) {
    Log::Once("Rigidbody2D.noPhysics", "Rigidbody2D on '", gameObject()->name(), "': no physics system (no engine)");
    return;
  }
  // A body kept by OnDisable was off the system's list and missed any moves of the object, so it
  // takes the current pose before it is enabled again.
  if (m_body && m_system == system) {
    Vec3 p = transform()->position();
    m_body->SetTransform({p.x, p.y}, transform()->rotation() * DegToRad);
    m_syncedPosition = p;
    m_syncedRotation = transform()->rotation();
    m_body->SetEnabled(true);
  } else {
    CreateBody(*system);
  }
  system->AddBody(this);
  // Areas below this object that belonged elsewhere (or to nothing) now belong here.
  for (BoxCollider2D* c : gameObject()->GetComponentsInChildren<BoxCollider2D>()) c->MarkDirty();
}

void Rigidbody2D::OnDisable() {
  // Leaving the list stops both sync passes for this body, while the b2Body itself stays for
  // OnEnable to reuse.
  if (m_system) m_system->RemoveBody(this);
  if (m_body) m_body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody(PhysicsSystem& system) {
  DestroyBody();
  m_system = &system;
  Vec3 p = transform()->position();
  b2BodyDef def;
  def.type = ToBox2D(m_type);
  def.position = {p.x, p.y};
  def.angle = transform()->rotation() * DegToRad;
  def.gravityScale = m_gravityScale;
  def.bullet = m_continuous;
  def.fixedRotation = m_freezeRotation;
  def.linearDamping = m_linearDrag;
  // A sleeping pair never updates its contact, and the game's bodies are moved
  // by code far more than by forces: nothing sleeps.
  def.allowSleep = false;
  def.linearVelocity = {m_pendingVelocity.x, m_pendingVelocity.y};
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  m_body = system.world().CreateBody(&def);
  m_syncedPosition = p;
  m_syncedRotation = transform()->rotation();
}

void Rigidbody2D::DestroyBody() {
  // The areas lose their fixtures with the body; they find a new body at the next step.
  auto colliders = std::move(m_colliders);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  m_colliders.clear();
  for (BoxCollider2D* c : colliders) {
    c->m_fixture = nullptr;
    c->m_fixtureBody = nullptr;
    c->m_rigidbody = nullptr;
    c->MarkDirty();
  }
  // A disabled body is not on the system's list, so the system's destructor does not reset its
  // m_system. The comparison with Current() keeps this code from following that pointer once the
  // system is gone.
  if (m_system && PhysicsSystem::Current() == m_system) {
    if (m_body) m_system->world().DestroyBody(m_body);
    m_system->RemoveBody(this);
  }
  // With both pointers null, the destructor's call after OnDestroy finds nothing left to destroy.
  m_body = nullptr;
  m_system = nullptr;
}

void Rigidbody2D::Detach(BoxCollider2D* collider) { std::erase(m_colliders, collider); }
