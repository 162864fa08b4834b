#include "lobby/LobbyCloudMovement.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void LobbyCloudMovement::OnEnable() {
  m_trips.assign(cloudObj.size(), Trip{});
  for (size_t i = 0; i < cloudObj.size(); ++i) {
    if (!cloudObj[i]) continue;
    // The clouds drift for ever: a lobby where nothing else moves may rest.
    cloudObj[i]->transform()->SetAmbientMotion(true);
    const Vec3 p = cloudObj[i]->transform()->localPosition();
    const float d = i < duration.size() ? duration[i] : 20.0f;
    // The trip counts from the right edge with the time already travelled,
    // so the first frame shows the cloud where it stands. (Starting the
    // interpolation from the current position instead would jump it
    // part-way to the left edge on the first frame.)
    m_trips[i] = Trip{{StartX, p.y, p.z}, {EndX, p.y, p.z}, ElapsedAt(p.x, d)};
  }
}

void LobbyCloudMovement::Update() {
  for (size_t i = 0; i < cloudObj.size() && i < m_trips.size(); ++i) {
    if (!cloudObj[i]) continue;
    Trip& trip = m_trips[i];
    const float d = i < duration.size() && duration[i] > 0 ? duration[i] : 20.0f;
    const float t = trip.elapsed / d;
    Transform* transform = cloudObj[i]->transform();
    transform->SetLocalPosition(Lerp(trip.start, trip.end, std::min(t, 1.0f)));
    if (t >= 1) {
      const Vec3 p = transform->localPosition();
      trip.start = {StartX, p.y, p.z};
      trip.elapsed = 0;
    }
    trip.elapsed += Time::deltaTime();
  }
}

namespace {
const TemplateTypeRegistrar<LobbyCloudMovement> registrar("LobbyCloudMovement", [](auto& type) {
  type.Field("cloudObj", &LobbyCloudMovement::cloudObj).Field("duration", &LobbyCloudMovement::duration);
});
}  // namespace
