#pragma once

#include "platform/Math.h"

class GameObject;

// Position, rotation (degrees about z) and scale of a scene object relative
// to its parent. The hierarchy itself lives on GameObject; Transform gives
// the spatial view of it. World units for the run, pixels under a canvas.
class Transform {
 public:
  explicit Transform(GameObject* owner) : m_owner(owner) {}

  GameObject* gameObject() const { return m_owner; }
  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by path of names separated by '/', exact case ("Body/Drill").
  Transform* Find(const char* path) const;

  Vec3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p) { m_localPosition = p; }
  float localRotation() const { return m_localRotation; }
  void SetLocalRotation(float degrees) { m_localRotation = degrees; }
  Vec3 localScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s) { m_localScale = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Direction only (no translation).
  Vec3 TransformVector(Vec3 local) const;

  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // 2D affine map, local to world: x' = a x + c y + tx, y' = b x + d y + ty.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
  };
  Affine localToWorld() const;

  // This object moves by itself for ever (a drifting cloud, a looping
  // tween): a picture where only such objects and their children move counts
  // as ambient motion, and a still screen may rest (stop drawing) through it.
  void SetAmbientMotion(bool on) { m_ambientMotion = on; }
  bool ambientMotion() const { return m_ambientMotion; }
  // Whether this object or one of its parents moves by itself.
  bool InAmbientMotion() const;

 private:
  Affine localMatrix() const;

  GameObject* m_owner;
  Vec3 m_localPosition;
  float m_localRotation = 0;
  Vec3 m_localScale = Vec3::One();
  bool m_ambientMotion = false;
};
