#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One key of a curve: at `time` the curve passes through `value` with the
// slopes `inTangent` (arriving) and `outTangent` (leaving), in value units
// per time unit. An infinite slope holds the left key's value (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve through keys, cubic Hermite between neighbours. Before the first
// key it holds the first value, after the last key the last value. The
// player's lane-following curve is {(0, 0, out 2), (1, 1, in 0)}: 2t - t^2
// on 0..1, then 1.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Flat slopes at both ends (smooth start and stop).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return m_keys; }
  void AddKey(Keyframe key);
  bool empty() const { return m_keys.empty(); }
  // Time of the last key; 0 for an empty curve.
  float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

  // Reads [[time, value, in, out], ...] or [{"time", "value", "in", "out"}, ...].
  // Keys given without slopes get the slopes of straight lines to their
  // neighbours, so [[0, 0], [1, 1]] is linear. False with `error` set (the
  // key index and what is wrong) for anything else: numbers must be finite,
  // at most MaxKeys keys.
  static constexpr size_t MaxKeys = 10000;
  static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);

 private:
  std::vector<Keyframe> m_keys;
};
