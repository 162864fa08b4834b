/*
 * Keeps one Box2D fixture in step with a component's box. Setters and lifecycle callbacks mark the
 * area dirty; PhysicsSystem calls Refresh before each world step, which picks the body and then
 * compares the wanted shape with the one last built. Teardown removes the fixture first and the
 * area's own static body second, touching the world only while the physics system it used is still
 * the current one.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// Box2D rejects degenerate polygons; a zero-sized area becomes a speck.
constexpr float MinHalfExtent = 0.5f * b2_linearSlop;

// A disabled or unsimulated body is passed over, so the area goes to the next live one further up.
Rigidbody2D* NearestLiveBody(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent())
    if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>())
      if (rb->isActiveAndEnabled() && rb->simulated()) return rb;
  return nullptr;
}
}  // namespace

BoxCollider2D::BoxCollider2D() = default;

BoxCollider2D::~BoxCollider2D() {
  DestroyFixture();
  ReleaseOwnBody();
}

void BoxCollider2D::SetSize(Vec2 size) {
  m_size = size;
  m_dirty = true;
}

void BoxCollider2D::SetOffset(Vec2 offset) {
  m_offset = offset;
  m_dirty = true;
}

void BoxCollider2D::SetTrigger(bool trigger) {
  m_isTrigger = trigger;
  m_dirty = true;
}

void BoxCollider2D::MarkDirty() { m_dirty = true; }

void BoxCollider2D::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Get();
  if (!system) {
    Log::Once("BoxCollider2D.noPhysics", "BoxCollider2D on '", gameObject()->name(),
              "': no physics system (no engine)");
    return;
  }
  m_system = system;
  m_dirty = true;
  system->AddCollider(this);
}

void BoxCollider2D::OnDisable() {
  DestroyFixture();
  ReleaseOwnBody();
  if (m_system && PhysicsSystem::Current() == m_system) m_system->RemoveCollider(this);
}

void BoxCollider2D::OnDestroy() {
  DestroyFixture();
  ReleaseOwnBody();
}

void BoxCollider2D::DestroyFixture() {
  // A disabled area is off the system's list and keeps m_system even after that system is gone, so
  // the pointer is compared before it is followed.
  bool live = m_system && PhysicsSystem::Current() == m_system;
  if (m_fixture && m_fixtureBody && live) m_fixtureBody->DestroyFixture(m_fixture);
  m_fixture = nullptr;
  m_fixtureBody = nullptr;
  if (m_rigidbody) m_rigidbody->Detach(this);
  m_rigidbody = nullptr;
  m_dirty = true;
}

void BoxCollider2D::ReleaseOwnBody() {
  // DestroyBody frees the body's fixtures too, so DestroyFixture has to run first or m_fixture
  // would dangle.
  if (m_ownBody && m_system && PhysicsSystem::Current() == m_system) m_system->world().DestroyBody(m_ownBody);
  m_ownBody = nullptr;
}

void BoxCollider2D::Refresh(PhysicsSystem& system) {
  Transform* t = transform();
  // A new parent is noticed only through this flag; size, pose and layer are compared on every
  // pass.
  if (m_dirty) {
    Rigidbody2D* rb = NearestLiveBody(gameObject());
    if (rb != m_rigidbody || (!rb && !m_ownBody)) {
      DestroyFixture();
      if (rb) {
        ReleaseOwnBody();
        m_rigidbody = rb;
        rb->m_colliders.push_back(this);
      } else if (!m_ownBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        m_ownBody = system.world().CreateBody(&def);
        m_ownBodyPosition = Vec3(1e30f, 1e30f);  // forces the first placement below
      }
    }
    // Cleared after the binding because DestroyFixture sets it.
    m_dirty = false;
    m_shapeLayer = -1;  // rebuild the fixture
  }

  if (m_ownBody) {
    Vec3 p = t->position();
    float r = t->rotation();
    if (p.x != m_ownBodyPosition.x || p.y != m_ownBodyPosition.y || r != m_ownBodyRotation) {
      m_ownBody->SetTransform({p.x, p.y}, r * DegToRad);
      m_ownBodyPosition = p;
      m_ownBodyRotation = r;
    }
  }
  b2Body* body = m_rigidbody ? m_rigidbody->m_body : m_ownBody;
  if (!body) return;

  Vec3 scale = t->lossyScale();
  // Mirrored scales need fabs: size 1 at scale -2 gives half extent 1, while the centre below
  // keeps its sign.
  Vec2 half = {std::max(std::fabs(m_size.x * scale.x) * 0.5f, MinHalfExtent),
               std::max(std::fabs(m_size.y * scale.y) * 0.5f, MinHalfExtent)};
  Vec2 center = {m_offset.x * scale.x, m_offset.y * scale.y};
  float angle = 0;
  if (m_rigidbody && m_rigidbody->gameObject() != gameObject()) {
    // A child area: its pose in the frame of the body's object (Box2D bodies have no scale).
    Transform* bt = m_rigidbody->transform();
    Vec3 world = t->TransformPoint(Vec3(m_offset));
    Vec3 origin = bt->position();
    float br = bt->rotation() * DegToRad;
    // Undoes the body's rotation: with the body at (2, 0) turned 90 degrees, an area centred at
    // world (2, 3) has d = (0, 3) and lands at local (3, 0).
    float cs = std::cos(-br), sn = std::sin(-br);
    Vec2 d = {world.x - origin.x, world.y - origin.y};
    center = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    angle = (t->rotation() - bt->rotation()) * DegToRad;
  }

  int layer = gameObject()->layer;
  if (m_fixture && m_fixtureBody == body && half == m_shapeHalf && center == m_shapeCenter && angle == m_shapeAngle &&
      m_isTrigger == m_shapeTrigger && layer == m_shapeLayer)
    return;
  // A dirty pass resets m_shapeLayer to -1, so an unchanged shape on the same body ends here too
  // and keeps its fixture.
  if (m_fixture && m_fixtureBody == body && half == m_shapeHalf && center == m_shapeCenter && angle == m_shapeAngle &&
      m_isTrigger == m_shapeTrigger) {
    // Only the layer changed: Box2D asks the filter again at the next step.
    m_shapeLayer = layer;
    m_fixture->Refilter();
    return;
  }

  // Removing a fixture ends its contacts, so a trigger pair that still overlaps after a reshape
  // gets an exit and then a new enter.
  if (m_fixture && m_fixtureBody) m_fixtureBody->DestroyFixture(m_fixture);
  b2PolygonShape shape;
  shape.SetAsBox(half.x, half.y, {center.x, center.y}, angle);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = m_isTrigger;
  def.density = 1;
  // PhysicsSystem reads this pointer back to filter by layer and to name both areas of a contact.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  m_fixture = body->CreateFixture(&def);
  m_fixtureBody = body;
  m_shapeHalf = half;
  m_shapeCenter = center;
  m_shapeAngle = angle;
  m_shapeTrigger = m_isTrigger;
  m_shapeLayer = layer;
}

namespace {
const TemplateTypeRegistrar<BoxCollider2D> registrar("BoxCollider2D", [](auto& type) {
  type.Setter("size", &BoxCollider2D::SetSize)
      .Setter("offset", &BoxCollider2D::SetOffset)
      .Setter("isTrigger", &BoxCollider2D::SetTrigger);
});
}  // namespace
