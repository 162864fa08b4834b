#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"

// The shared, read-only description of an animation state machine, read
// from JSON and validated once; every Animator playing it keeps its own
// parameter values and current state.
//
//   {
//     "parameters": { "isHit": "bool", "idle_number": "int", "speed": "float", "Pressed": "trigger" },
//     "entry": "idle",
//     "clips": { "blink": { "length": 0.4, "loop": true, "curves": [ ... ] } },   (AnimationClip)
//     "states": {
//       "idle": { "skeletal": "idle", "loop": true,                 play skeletal animation "idle" on track 0
//                 "behaviours": [ { "type": "AnimationStateControl_Random", "ratio": 30, "toValue": 1 } ],
//                 "transitions": [ { "to": "hit", "conditions": [ { "param": "isHit", "mode": "if" } ] } ] },
//       "hit":  { "skeletal": "hit", "loop": false, "track": 0, "speed": 1,
//                 "behaviours": [ { "type": "AnimationStateControl", "key": "isHit", "value": false } ],
//                 "transitions": [ { "to": "idle", "exitTime": 1.0 } ] },
//       "flash": { "clip": "blink" }
//     },
//     "anyState": [ { "to": "dead", "conditions": [ { "param": "isDead", "mode": "if" } ] } ]
//   }
//
// Condition modes: "if" / "ifNot" (bool, trigger), "equals" / "notEqual"
// (int), "greater" / "less" (int, float), with "value". A transition fires
// when all its conditions hold and, with "exitTime", once the state has
// played that many times its length (1.0: one full play); it needs at least
// one of the two. Triggers used by a firing transition are consumed. A
// state without "clip" or "skeletal" lasts 1 second.
class AnimatorController {
 public:
  enum class ParameterType { Bool, Int, Float, Trigger };
  enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
  };
  struct Condition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float value = 0;
  };
  struct Transition {
    int target = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
  };
  struct Behaviour {
    std::string type;
    nlohmann::json fields;
  };
  struct State {
    std::string name;
    int clip = -1;         // into clips
    std::string skeletal;  // skeletal animation name, or empty
    int track = 0;
    bool loop = true;
    float speed = 1;
    std::vector<Behaviour> behaviours;
    std::vector<Transition> transitions;
  };

  // Tracks a state may play on (0 the base motion, 1 and up overlays).
  static constexpr int MaxTrack = AnimationState::MaxTrack;

  std::vector<Parameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<State> states;
  std::vector<Transition> anyState;
  int entry = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

  // nullptr with `error` = "<source>: <key path>: <what is wrong>".
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& source,
                                                         std::string& error);
};
