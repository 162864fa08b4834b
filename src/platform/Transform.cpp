/*
 * Converts between an object's own space and the world by walking up the parent chain on each
 * call. Only local values are stored, with no cached world matrix, so a moved parent shows at once
 * in its children, and the world setters turn their argument into a local value under the current
 * parent. Hierarchy questions and changes are passed on to the owning GameObject.
 */
#include "platform/Transform.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/GameObject.h"

Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Transform::Affine Transform::Affine::Inverse() const {
  float det = a * d - b * c;
  Affine r;
  // A scale of 0 on x or y has no inverse. The identity is returned instead of dividing by zero,
  // so InverseTransformPoint then gives its argument back unchanged.
  if (det == 0) return r;
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Undoes the translation through the inverted linear part, so r.a to r.d must be set first. With
  // scale 2 and tx 10, r.a is 0.5 and r.tx is -5: world 14 goes back to local 2.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

Transform* Transform::parent() const {
  GameObject* p = m_owner->parent();
  return p ? p->transform() : nullptr;
}

int Transform::childCount() const { return int(m_owner->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = m_owner->children();
  if (index < 0 || index >= int(c.size())) return nullptr;
  return c[size_t(index)]->transform();
}

// Takes the first child of each name and does not go back to try a later one of the same name. A
// null or empty path gives this transform itself.
Transform* Transform::Find(const char* path) const {
  const Transform* at = this;
  std::string_view rest(path ? path : "");
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    const Transform* next = nullptr;
    for (const auto& child : at->m_owner->children())
      if (child->name() == name) {
        next = child->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform::Affine Transform::localMatrix() const {
  float r = m_localRotation * DegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * m_localScale.x;
  m.b = sn * m_localScale.x;
  m.c = -sn * m_localScale.y;
  m.d = cs * m_localScale.y;
  m.tx = m_localPosition.x;
  m.ty = m_localPosition.y;
  m.tz = m_localPosition.z;
  return m;
}

Transform::Affine Transform::localToWorld() const {
  Affine m = localMatrix();
  // The parent stands on the left because the right-hand map is applied first: a point goes
  // through the child, then each ancestor outwards.
  for (const Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!parent()) return m_localPosition;
  return parent()->TransformPoint(m_localPosition);
}

void Transform::SetPosition(Vec3 world) { m_localPosition = parent() ? parent()->InverseTransformPoint(world) : world; }

// Adds the angles without wrapping them: 270 under a parent at 180 reads 450.
float Transform::rotation() const {
  float r = m_localRotation;
  for (const Transform* p = parent(); p; p = p->parent()) r += p->m_localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  m_localRotation = worldDegrees - (parent() ? parent()->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = m_localScale;
  for (const Transform* p = parent(); p; p = p->parent()) s = Scale(s, p->m_localScale);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return localToWorld().Inverse().Apply(world); }

Vec3 Transform::TransformVector(Vec3 local) const {
  Affine m = localToWorld();
  return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y, local.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  m_owner->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return m_owner->siblingIndex(); }
void Transform::SetSiblingIndex(int index) { m_owner->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { m_owner->SetSiblingIndex(1 << 30); }

bool Transform::InAmbientMotion() const {
  for (const Transform* t = this; t; t = t->parent())
    if (t->m_ambientMotion) return true;
  return false;
}
