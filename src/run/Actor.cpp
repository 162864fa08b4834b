#include "run/Actor.h"

#include "platform/anim/Animator.h"
#include "run/ActorCostume.h"
#include "run/BlinkObject.h"
#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"
#include "ui/ReactiveTweener.h"
#include "platform/anim/Tweener.h"
#include "platform/render/Renderer.h"

Actor::Actor() { Team = TeamType::player; }
Actor::~Actor() = default;
void Actor::LoadActor(int, int) {}
void Actor::Release() {}
void Actor::SetState(ActionState state, bool) { m_state = state; }
int Actor::SetLane(int) { return currentLane; }
void Actor::SetDown(float) {}
void Actor::OnEndAttack() {}
void Actor::SetShield(bool on, bool) { isShield = on; }
void Actor::SetMagnet(bool on) { isMagnet = on; }
void Actor::SetBeatByMole(bool) {}
void Actor::OnEndOfBlink() {}
void Actor::ForceSetLane(int lane) { currentLane = lane; }
void Actor::Show(bool) {}
void Actor::InitPostion() {}
void Actor::AddForce(Vec2) {}
bool Actor::IsBlink() const { return false; }
void Actor::OnDestroy() {}

void Actor::SetAnimatorFlag(const std::string& key, bool value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetBool(key, value);
}

void Actor::SetAnimatorFlag(const std::string& key, int value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetInteger(key, value);
}

void Actor::SetAnimatorFlag(const std::string& key, float value) {
  for (const Ref<Animator>& r : animators)
    if (Animator* a = r.Get()) a->SetFloat(key, value);
}
