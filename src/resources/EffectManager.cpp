/*
 * Hands out pooled effects and gives each a timer that sends it back. EffectManager takes an
 * object from InstanceManager and attaches EffectManagerManaged, which notes the time in OnEnable,
 * settles the length in Start and calls Return from Update when the time is up. Return switches
 * the timer off before the object goes to the pool, and the next AttachManagedComponent switches
 * it on again.
 */
#include "resources/EffectManager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/ParticleSystem.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"

namespace {
// The length of the motion an animator starts with; false when it has none.
bool EntryClipLength(const Animator& animator, float& out) {
  const AnimatorController* c = animator.controller();
  if (!c || c->entry < 0 || c->entry >= int(c->states.size())) return false;
  const AnimatorController::State& st = c->states[size_t(c->entry)];
  if (st.clip >= 0 && st.clip < int(c->clips.size())) {
    out = c->clips[size_t(st.clip)].length;
    return true;
  }
  // Without a usable clip the state may name a skeletal animation, whose length comes from the
  // skeleton on the animator's own object. No skeleton or a zero duration counts as having no
  // length.
  if (st.skeletal.empty()) return false;
  const auto* skeleton = animator.gameObject()->GetComponent<SkeletonAnimation>();
  out = skeleton ? skeleton->AnimationDuration(st.skeletal) : 0;
  return out > 0;
}

bool TrackLength(SkeletonAnimation& skeleton, float& out) {
  if (!skeleton.hasSkeleton()) return false;
  const AnimationState::TrackEntry* t = skeleton.state().GetCurrent(0);
  if (!t || !t->animation) return false;
  out = t->animation->duration;
  return true;
}
}  // namespace

void EffectManagerManaged::OnEnable() { startTime = Time::time(); }

void EffectManagerManaged::Start() {
  // A forced length wins over everything; otherwise a length that is already set is kept and the
  // search is skipped.
  if (ForcedLength > 0) {
    length = ForcedLength;
  } else if (!length) {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
      // The latest moment a particle can still live: duration 2, delay up to 0.5 and lifetime up
      // to 1 give 3.5 seconds.
      float candidate = ps->duration + ps->startDelay.max + ps->startLifetime.max;
      length = length ? std::max(*length, candidate) : candidate;
    }
    // Raises the length but never lowers it: after particles of 3.5 seconds, a clip of 4 gives 4
    // and one of 3 changes nothing.
    auto offer = [this](float clip) {
      if (!length || clip > *length) length = clip;
    };
    float clip = 0;
    for (Animator* a : gameObject()->GetComponentsInChildren<Animator>(true))
      if (EntryClipLength(*a, clip)) offer(clip);
    for (SkeletonAnimation* sk : gameObject()->GetComponentsInChildren<SkeletonAnimation>(true))
      if (TrackLength(*sk, clip)) offer(clip);
  }
  if (!IsLoop && !length) length = DefaultLength;
}

void EffectManagerManaged::Update() {
  if (AutoDestroyTime) {
    *AutoDestroyTime -= Time::deltaTime();
    if (*AutoDestroyTime <= 0) {
      // Cleared so that the reused instance does not start with a spent countdown. Leaving right
      // after the Return keeps the length test below from returning the effect a second time.
      AutoDestroyTime.reset();
      EffectManager::Instance()->Return(gameObject());
      return;
    }
  }
  // The small tolerance absorbs float rounding, so an effect is not held for an extra frame:
  // started at 10 with length 2, it ends from 11.9999 on.
  if (!IsLoop && length && Time::time() >= startTime + *length - 1e-4f) EffectManager::Instance()->Return(gameObject());
}

GameObject* EffectManager::GetFromResources(std::string_view path) {
  GameObject* e = InstanceManager::Instance()->GetFromResources(path);
  if (e) AttachManagedComponent(e);
  return e;
}

GameObject* EffectManager::GetFromSource(const Template* source) {
  GameObject* e = InstanceManager::Instance()->GetFromSource(source);
  if (e) AttachManagedComponent(e);
  return e;
}

void EffectManager::GetFromAssetBundleCallback(std::string path, std::function<void(GameObject*)> callback) {
  InstanceManager* pool = InstanceManager::Instance();
  pool->StartTask(pool->GetFromAssetBundleAsync(std::move(path), [callback](GameObject* e) {
    if (e) AttachManagedComponent(e);
    // Also runs with null when the load failed, so the caller learns of it.
    if (callback) callback(e);
  }));
}

GameObject* EffectManager::PlayEffect(std::string_view filename, GameObject* parent) {
  GameObject* e = GetFromResources(filename);
  if (e && parent) {
    e->SetParent(parent, false);
    e->transform()->SetLocalPosition(Vec3::Zero());
  }
  return e;
}

GameObject* EffectManager::PlayEffect(std::string_view filename, Vec3 position) {
  GameObject* e = GetFromResources(filename);
  if (e) e->transform()->SetPosition(position);
  return e;
}

void EffectManager::Return(GameObject* effect) {
  if (!effect) return;
  // An object without the timer still goes back to the pool.
  if (auto* m = effect->GetComponent<EffectManagerManaged>()) m->SetEnabled(false);
  InstanceManager::Instance()->Return(effect);
}

void EffectManager::AttachManagedComponent(GameObject* effect) {
  if (!effect) return;
  auto* m = effect->GetOrAddComponent<EffectManagerManaged>();
  m->SetEnabled(true);
  // A pooled instance may still carry the flag from its previous use.
  m->IsLoop = false;
}
