#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationCurve.h"

class GameObject;

// Keyframed properties of an object and its children, played by an Animator
// state. JSON:
//   { "length": 0.4, "loop": true,
//     "curves": [ { "path": "body/eyes", "property": "alpha", "keys": [[0, 1], [0.2, 0], [0.4, 1]] } ] }
// "path" is a child path from the animated object ("" for itself);
// "property" is one of position.x, position.y, scale.x, scale.y, rotation
// (degrees), alpha (every IAlphaTarget on the object) or active (shown when
// the value is 0.5 or more); "keys" is a curve (AnimationCurve::FromJson).
struct AnimationClip {
  enum class Property { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha, Active };
  struct Binding {
    std::string path;
    Property property = Property::PositionX;
    AnimationCurve curve;
  };

  std::string name;
  float length = 1;  // seconds of one play
  bool loop = false;
  std::vector<Binding> bindings;

  // Writes every binding at `time` seconds (wrapped for a looping clip). A
  // missing child is skipped.
  void Sample(GameObject& root, float time) const;
  // False with `error` naming the field ("curves[1].property: ...").
  static constexpr size_t MaxCurves = 1000;
  static bool FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error);
};
