#include "ui/UnscaledParticleAnimator.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"

void UnscaledParticleAnimator::Awake() {
  particles.clear();
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) particles.push_back(ps);
}

void UnscaledParticleAnimator::Start() { lastTime = Time::unscaledTime(); }

void UnscaledParticleAnimator::Update() {
  float now = Time::unscaledTime();
  float elapsed = now - lastTime;
  lastTime = now;
  for (const auto& ref : particles) {
    ParticleSystem* ps = ref.Get();
    if (!ps || !ps->isActiveAndEnabled()) continue;
    // A system also advances itself by the scaled frame time (nothing while
    // paused); only the rest is added here, so it plays at real speed.
    float own = ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed > own) ps->Simulate(elapsed - own);
  }
}

namespace {
const TemplateTypeRegistrar<UnscaledParticleAnimator> registrar("UnscaledParticleAnimator");
}  // namespace
