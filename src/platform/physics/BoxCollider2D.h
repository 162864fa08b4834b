#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;
class PhysicsSystem;
class Rigidbody2D;

// A box area: `size` and `offset` are in the object's local units (scaled
// by the object's world scale). It belongs to the nearest Rigidbody2D on this
// object or above it; an area with no body anywhere above it gets a static
// body of its own that follows the object.
//
// A trigger area (`isTrigger`, the default, as every area of this game is
// one) reports overlaps through TriggerListener and pushes nothing; two solid
// areas collide physically and report nothing. Whether two areas can meet at
// all is decided by their objects' layers (PhysicsLayers).
//
// The area exists in the world while the component is enabled on an active
// object; changes take effect at the next physics step.
class BoxCollider2D : public Component {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;

  Vec2 size() const { return m_size; }
  void SetSize(Vec2 size);
  Vec2 offset() const { return m_offset; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return m_isTrigger; }
  void SetTrigger(bool trigger);

  // The body the area currently belongs to (none before the first step).
  Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;

  // Before each step: binds to a body and rebuilds the fixture when the body,
  // the pose relative to it, the size or the layer changed.
  void Refresh(PhysicsSystem& system);
  void DestroyFixture();
  void ReleaseOwnBody();
  void MarkDirty();

  Vec2 m_size = {1, 1};
  Vec2 m_offset;
  bool m_isTrigger = true;

  PhysicsSystem* m_system = nullptr;
  bool m_dirty = true;  // find the body again
  Rigidbody2D* m_rigidbody = nullptr;
  b2Body* m_ownBody = nullptr;  // static body when no Rigidbody2D is above
  b2Fixture* m_fixture = nullptr;
  b2Body* m_fixtureBody = nullptr;
  Vec2 m_shapeCenter, m_shapeHalf;
  float m_shapeAngle = 0;
  bool m_shapeTrigger = true;
  int m_shapeLayer = -1;
  Vec3 m_ownBodyPosition;
  float m_ownBodyRotation = 0;
};
