/*
 * Applies one scale factor to the particle systems under an object, inactive ones included, when
 * asked through handlers registered by name for templates.
 */
#include "ui/ParticleScaler.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/render/ParticleSystem.h"

// Changes nothing: it just counts the systems and logs the number.
void ParticleScaler::ParticleScalingModeChange() {
  size_t n = gameObject()->GetComponentsInChildren<ParticleSystem>(true).size();
  Log::Info("ParticleScaler: ", n, " particle systems already scale with their hierarchy");
}

// The scale is set, not multiplied: with scaleFactor 2 a system at (3, 3, 3) ends at (2, 2, 2),
// and a second call leaves it there.
void ParticleScaler::ParticleScaleChange() {
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    ps->transform()->SetLocalScale(Vec3::One() * scaleFactor);
}

namespace {
const TemplateTypeRegistrar<ParticleScaler> registrar("ParticleScaler", [](auto& type) {
  type.Field("scaleFactor", &ParticleScaler::scaleFactor)
      .Handler("ParticleScalingModeChange", &ParticleScaler::ParticleScalingModeChange)
      .Handler("ParticleScaleChange", &ParticleScaler::ParticleScaleChange);
});
}  // namespace
