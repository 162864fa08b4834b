#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class Animator;

// What a hook learns about the state it runs for.
struct AnimatorStateInfo {
  const std::string& name;
  float normalizedTime = 0;  // elapsed / length; 1 after one play of the motion
  float length = 1;          // seconds of one play
};

// A hook placed on a state of an animation state machine (in its JSON, under
// "behaviours"). Each Animator makes its own instances from the type name and
// fields. Called on the main thread while the Animator advances (late update
// phase): OnStateEnter when the state is entered, OnStateUpdate every frame
// in it, OnStateExit when a transition leaves it.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

  // Makes a hook from its fields; false with `error` naming the bad field.
  using Factory =
      std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& fields, std::string& error)>;
  // The three parameter hooks are known from the start; others register here.
  static void Register(const std::string& type, Factory factory);
  // nullptr with `error` set for an unknown type or bad fields.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& type, const nlohmann::json& fields,
                                                       std::string& error);
};
