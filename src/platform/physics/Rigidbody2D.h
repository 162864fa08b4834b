#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;
class BoxCollider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A Box2D body that follows its object. Code may move the object's transform
// at any time: the body is placed there before the next world step. After the
// step, the transform of a body that the simulation moved (velocity, forces,
// gravity) follows the body. Box areas (BoxCollider2D) on this object and on
// children without a body of their own belong to it.
//
// Box2D creates no contact between two kinematic bodies (nor kinematic and
// static), so of every pair of areas that must meet, one side needs a
// dynamic body: the game gives actors dynamic bodies with gravity 0.
//
// The body exists while the component is enabled on an active object (an
// inactive object's body is disabled, so it touches nothing) and is destroyed
// with the component. Values are world units, seconds and degrees.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return m_type; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // Multiplies the world's gravity (0, -9.81) for this body; 1 by default.
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  // Continuous collision detection (Box2D "bullet"): fast bodies do not tunnel.
  bool continuous() const { return m_continuous; }
  void SetContinuous(bool continuous);
  bool freezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Linear damping, per second.
  float linearDrag() const { return m_linearDrag; }
  void SetLinearDrag(float drag);

  // World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // World position of the body; setting it moves the object as well.
  Vec2 position() const;
  void SetPosition(Vec2 position);
  // A force in newtons at the centre of mass (dynamic bodies only).
  void AddForce(Vec2 force);

  // True while the body takes part in the simulation.
  bool simulated() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class BoxCollider2D;

  void CreateBody(PhysicsSystem& system);
  void DestroyBody();
  void Detach(BoxCollider2D* collider);

  RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
  float m_gravityScale = 1;
  bool m_continuous = false;
  bool m_freezeRotation = false;
  float m_linearDrag = 0;
  Vec2 m_pendingVelocity;

  b2Body* m_body = nullptr;
  PhysicsSystem* m_system = nullptr;
  Vec3 m_syncedPosition;
  float m_syncedRotation = 0;
  std::vector<BoxCollider2D*> m_colliders;  // attached areas; they detach themselves
};
