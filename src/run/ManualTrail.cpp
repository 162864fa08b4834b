/*
 * Keeps a list of points whose first entry follows the object while the others age and drift. Each
 * frame drops expired points, moves the rest, adds a point if the object has gone far enough, and
 * hands the list to the line. Each point after the first has one entry in spawnTimes, in reverse
 * order.
 */
#include "run/ManualTrail.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/LineRenderer.h"

void ManualTrail::Awake() {
  line = gameObject()->GetOrAddComponent<LineRenderer>();
  line->useWorldSpace = true;
  points = {transform()->position()};
}

void ManualTrail::AddPoint(Vec3 position) {
  // Goes in at index 1, behind the point that follows the object.
  points.insert(points.begin() + (points.empty() ? 0 : 1), position);
  spawnTimes.push_back(Time::time());
}

void ManualTrail::RemovePoint() {
  // The front time and the back point both belong to the oldest point, so they leave together.
  if (!spawnTimes.empty()) spawnTimes.pop_front();
  if (points.size() > 1) points.pop_back();
}

void ManualTrail::Update() {
  float now = Time::time();
  while (!spawnTimes.empty() && spawnTimes.front() + lifetime < now) RemovePoint();
  Vec3 drift = velocity * Time::deltaTime();
  for (size_t i = 1; i < points.size(); ++i) points[i] -= drift;
  Vec3 current = transform()->position();
  // Compares with the last fixed point, as point 0 moves along with the object. When all others
  // have expired, this lays a new one.
  if (points.size() < 2 || Distance(current, points[1]) > minimumVertexDistance) AddPoint(current);
  points[0] = current;
  if (line) line->positions = points;
}

namespace {
const TemplateTypeRegistrar<ManualTrail> registrar("ManualTrail", [](auto& type) {
  type.Field("lifetime", &ManualTrail::lifetime)
      .Field("minimumVertexDistance", &ManualTrail::minimumVertexDistance)
      .Field("velocity", &ManualTrail::velocity);
});
}  // namespace
