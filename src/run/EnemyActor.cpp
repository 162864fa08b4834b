#include "run/EnemyActor.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"

void EnemyActor::LoadActor(int, int) {}
void EnemyActor::LoadEnemyData(int) {}
void EnemyActor::SetCallback(std::function<void(ObjectType)> cb, std::function<void(ObjectType)> cbEvent) {
  callback_goods = std::move(cb);
  callback_event = std::move(cbEvent);
}
void EnemyActor::SetPosOffset(Vec3) {}
void EnemyActor::SetResourcePosOffset(Vec3) {}
void EnemyActor::SetResourceScale(Vec3) {}
void EnemyActor::SetResourceSortingLayer(const std::string&) {}
void EnemyActor::CheckObject() {}
bool EnemyActor::OnDamaged(ActorBase*) { return false; }
bool EnemyActor::OnAttackHit(ActorBase*) { return false; }
void EnemyActor::RunBeat(bool) {}
void EnemyActor::RunEventDestroy(int slotNumber) {
  if (callback_destroy) callback_destroy(objType, slotNumber);
}
void EnemyActor::RunDestroy(bool isDestroy) {
  state = EnemyState::dead;
  if (isDestroy) GameObject::Destroy(gameObject());
}
void EnemyActor::Release() {}
void EnemyActor::OnDestroy() {}
void EnemyActor::ReturnIcon() {}
void EnemyActor::PlayBreakSound(bool) {}
void EnemyActor::SetAnimatorFlag(const std::string& key, bool value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetBool(key, value);
}
void EnemyActor::SetAnimatorFlag(const std::string& key, int value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetInteger(key, value);
}
void EnemyActor::SetAnimatorFlag(const std::string& key, float value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetFloat(key, value);
}
