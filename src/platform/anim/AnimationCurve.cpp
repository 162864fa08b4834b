/*
 * Stores keys in time order and evaluates the cubic between the two that surround a time. The
 * constructor sorts, AddKey inserts in place and FromJson refuses decreasing times, so Evaluate
 * can rely on binary search. Keys may share a time, which makes the curve jump there; their
 * relative order then matters and is preserved.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/JsonRead.h"

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given, so the later one is the value
  // after the jump.
  std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Linear(0, 0, 2, 1) gets slope 0.5 at both keys, which reduces the cubic to a straight line.
  // Equal times would divide by zero, so they get slope 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // Inserting behind keys of equal time matches the order the constructor's stable sort gives.
  auto at =
      std::upper_bound(m_keys.begin(), m_keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  m_keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;
  // The two end tests above leave a time strictly between the first and last key, so `hi` has a
  // key before it and is not end(). Among keys of equal time, k0 is the last one.
  auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // An infinite slope would turn the sum below into infinity or NaN; the left value is held until
  // k1's time is reached.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  // Cubic Hermite weights. Slopes are per time unit, so they are multiplied by dt to fit t in
  // 0..1. For EaseInOut(0, 0, 1, 1) at time 0.25 only h01 counts: -2 * 0.015625 + 3 * 0.0625 =
  // 0.15625.
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
  if (!json.is_array()) {
    error = "a curve is a list of keys";
    return false;
  }
  if (json.size() > MaxKeys) {
    error = "more than " + std::to_string(MaxKeys) + " keys";
    return false;
  }
  std::vector<Keyframe> keys;
  std::vector<bool> hasSlopes;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& k = json[i];
    Keyframe key;
    bool slopes = false;
    auto number = [&](const nlohmann::json& v, float& to) { return JsonRead::ToFloat(v, to); };
    bool ok = true;
    if (k.is_array()) {
      ok = (k.size() == 2 || k.size() == 4) && number(k[0], key.time) && number(k[1], key.value);
      if (ok && k.size() == 4) {
        ok = number(k[2], key.inTangent) && number(k[3], key.outTangent);
        slopes = true;
      }
    } else if (k.is_object()) {
      using JsonRead::Member;
      ok = k.contains("time") && k.contains("value") && number(Member(k, "time"), key.time) &&
           number(Member(k, "value"), key.value);
      // Giving either slope marks the key as having slopes, so one left out stays 0 and is not
      // filled in from the neighbours.
      if (ok && (k.contains("in") || k.contains("out"))) {
        slopes = true;
        if (k.contains("in")) ok = ok && number(Member(k, "in"), key.inTangent);
        if (k.contains("out")) ok = ok && number(Member(k, "out"), key.outTangent);
      }
    } else {
      ok = false;
    }
    if (!ok) {
      error = "key " + std::to_string(i) + ": expected [time, value] or [time, value, in, out] (finite numbers)";
      return false;
    }
    if (!keys.empty() && key.time < keys.back().time) {
      error = "key " + std::to_string(i) + ": times must not decrease";
      return false;
    }
    keys.push_back(key);
    hasSlopes.push_back(slopes);
  }
  // A second pass, because an outgoing slope needs the next key. In [[0, 0], [1, 2], [3, 2]] the
  // middle key arrives with slope 2 and leaves with 0. A side with no neighbour, or one at the
  // same time, keeps slope 0.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (hasSlopes[i]) continue;
    if (i > 0 && keys[i].time > keys[i - 1].time)
      keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    if (i + 1 < keys.size() && keys[i + 1].time > keys[i].time)
      keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  }
  out = AnimationCurve(std::move(keys));
  return true;
}
