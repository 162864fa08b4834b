/*
 * Shared plumbing for the actors of a run: names for object types, the physics body, the pool
 * check and animator parameters. One table serves both directions of the name conversion, so a
 * type and its text cannot drift apart. SetupBody also stores the body for later use, and the
 * SetAnimatorFlag forms reach the visual through the handles in animators.
 */
#include "run/ActorBase.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "resources/InstanceManager.h"

namespace {
struct ObjectTypeEntry {
  ActorBase::ObjectType type;
  const char* name;
};
constexpr ObjectTypeEntry TypeNames[] = {
    {ActorBase::ObjectType::coin, "coin"},
    {ActorBase::ObjectType::box, "box"},
    {ActorBase::ObjectType::gem_1, "gem_1"},
    {ActorBase::ObjectType::gem_2, "gem_2"},
    {ActorBase::ObjectType::gem_3, "gem_3"},
    {ActorBase::ObjectType::power_up, "power_up"},
    {ActorBase::ObjectType::shield, "shield"},
    {ActorBase::ObjectType::coin_up, "coin_up"},
    {ActorBase::ObjectType::magnet, "magnet"},
    {ActorBase::ObjectType::obtascle_static, "obtascle_static"},
    {ActorBase::ObjectType::obtascle_broken, "obtascle_broken"},
    {ActorBase::ObjectType::event_1, "event_1"},
};
}  // namespace

// The match is exact and case-sensitive: "gem_1" gives gem_1, while "Gem_1" returns false and
// leaves `out` untouched.
bool ActorBase::ParseObjectType(const std::string& text, ObjectType& out) {
  for (const ObjectTypeEntry& t : TypeNames)
    if (text == t.name) {
      out = t.type;
      return true;
    }
  return false;
}

// A value without a table entry gives an empty string, never null.
const char* ActorBase::ObjectTypeName(ObjectType type) {
  for (const ObjectTypeEntry& t : TypeNames)
    if (t.type == type) return t.name;
  return "";
}

Rigidbody2D* ActorBase::SetupBody() {
  // There is no physics material here: the areas are all triggers, so
  // friction and bounce never apply.
  Rigidbody2D* rb = gameObject()->GetOrAddComponent<Rigidbody2D>();
  // An existing body is reused, so a second call only sets the same values again.
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->SetGravityScale(0);
  rb->SetContinuous(true);
  rb->SetFreezeRotation(true);
  rb->SetLinearDrag(InitDragValue);
  body = rb;
  return rb;
}

bool ActorBase::PoolAvailable() {
  if (!InstanceManager::IsInstanceExists()) return false;
  // The singleton is tested first, then its container, which may already be going down with the
  // scene.
  GameObject* container = InstanceManager::Instance()->deactivatedObjectContainer();
  return container && !container->isDestroying();
}

// Handles whose animator has gone are skipped.
void ActorBase::SetAnimatorFlag(const std::string& key, bool value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetBool(key, value);
}

void ActorBase::SetAnimatorFlag(const std::string& key, int value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetInteger(key, value);
}

void ActorBase::SetAnimatorFlag(const std::string& key, float value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetFloat(key, value);
}
